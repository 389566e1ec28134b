#include "engine/media/FfmpegHandles.h"

#include "engine/media/FfmpegOnDemand.h"

extern "C" {
#include <libavutil/error.h>
}

namespace zividadaz::media {

std::string ffmpegErrorText(int code) {
  char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buffer, sizeof buffer);
  return buffer;
}

void FilterGraphDeleter::operator()(AVFilterGraph* graph) const noexcept { filterFunctions().graphFree(&graph); }

void FilterInOutDeleter::operator()(AVFilterInOut* list) const noexcept { filterFunctions().inOutFree(&list); }

FramePtr allocateFrame() {
  FramePtr frame(av_frame_alloc());
  if (!frame) throw FfmpegError("av_frame_alloc", AVERROR(ENOMEM));
  return frame;
}

InputFormatContextPtr openMediaHeader(const std::filesystem::path& file) {
  // "file:" keeps a name such as "concat:a|b" from being read as a protocol, and the white list
  // keeps a playlist disguised as a movie from reaching the network or other protocols.
  const std::string url = "file:" + std::filesystem::absolute(file).string();
  Dictionary options;
  options.set("protocol_whitelist", "file");
  AVFormatContext* raw = nullptr;
  checkFfmpeg(avformat_open_input(&raw, url.c_str(), nullptr, options.address()), "avformat_open_input");
  return InputFormatContextPtr(raw);
}

InputFormatContextPtr openMediaInput(const std::filesystem::path& file) {
  InputFormatContextPtr input = openMediaHeader(file);
  checkFfmpeg(avformat_find_stream_info(input.get(), nullptr), "avformat_find_stream_info");
  return input;
}

void Dictionary::set(const char* key, const char* value) {
  checkFfmpeg(av_dict_set(&entries_, key, value, 0), "av_dict_set");
}

FfmpegError::FfmpegError(const std::string& step, int code)
    : EngineError(step + ": " + ffmpegErrorText(code)), code_(code) {}

}  // namespace zividadaz::media
