#include "tests/support/MovieLumaDifference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::testing {
namespace {

using namespace zividadaz::media;

// The video pictures of one movie, decoded one packet at a time.
class PictureReader {
 public:
  explicit PictureReader(const std::filesystem::path& file) {
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0) throw std::runtime_error("cannot open " + file.string());
    format_.reset(raw);
    checkFfmpeg(avformat_find_stream_info(format_.get(), nullptr), "find stream info");
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0) throw std::runtime_error("no video stream in " + file.string());
    decoder_.reset(avcodec_alloc_context3(codec));
    checkFfmpeg(avcodec_parameters_to_context(decoder_.get(), format_->streams[stream_]->codecpar), "parameters");
    checkFfmpeg(avcodec_open2(decoder_.get(), codec, nullptr), "open decoder");
  }

  // The next picture, or null at the end.
  FramePtr next() {
    while (pending_.empty() && !ended_) readMore();
    if (pending_.empty()) return nullptr;
    FramePtr picture = std::move(pending_.front());
    pending_.pop_front();
    return picture;
  }

  double secondsOf(const AVFrame& picture) const {
    return static_cast<double>(picture.best_effort_timestamp) * av_q2d(format_->streams[stream_]->time_base);
  }

 private:
  void receive() {
    while (true) {
      FramePtr picture(av_frame_alloc());
      if (avcodec_receive_frame(decoder_.get(), picture.get()) < 0) return;
      pending_.push_back(std::move(picture));
    }
  }
  void readMore() {
    PacketPtr packet(av_packet_alloc());
    if (av_read_frame(format_.get(), packet.get()) < 0) {
      avcodec_send_packet(decoder_.get(), nullptr);
      receive();
      ended_ = true;
      return;
    }
    if (packet->stream_index != stream_) return;
    // A busy decoder refuses input until its output has been taken.
    while (avcodec_send_packet(decoder_.get(), packet.get()) == AVERROR(EAGAIN)) receive();
    receive();
  }

  InputFormatContextPtr format_;
  CodecContextPtr decoder_;
  int stream_ = -1;
  std::deque<FramePtr> pending_;
  bool ended_ = false;
};

}  // namespace

std::vector<PictureDifference> lumaDifferences(const std::filesystem::path& first, const std::filesystem::path& second) {
  std::vector<PictureDifference> differences;
  try {
    PictureReader a(first);
    PictureReader b(second);
    while (true) {
      const FramePtr pa = a.next();
      const FramePtr pb = b.next();
      if (pa == nullptr || pb == nullptr) break;
      if (pa->width != pb->width || pa->height != pb->height) {
        ADD_FAILURE() << "pictures of " << pa->width << "x" << pa->height << " against " << pb->width << "x" << pb->height;
        break;
      }
      std::int64_t sum = 0;
      for (int y = 0; y < pa->height; ++y) {
        const std::uint8_t* ra = pa->data[0] + static_cast<std::ptrdiff_t>(y) * pa->linesize[0];
        const std::uint8_t* rb = pb->data[0] + static_cast<std::ptrdiff_t>(y) * pb->linesize[0];
        for (int x = 0; x < pa->width; ++x) sum += std::abs(ra[x] - rb[x]);
      }
      differences.push_back({a.secondsOf(*pa), static_cast<double>(sum) / (static_cast<double>(pa->width) * pa->height)});
    }
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  return differences;
}

}  // namespace zividadaz::testing
