#include "engine/capture/camera/V4l2CameraCapture.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

extern "C" {
#include <libavformat/avformat.h>
}

#include "engine/capture/camera/CameraCaptureError.h"
#include "engine/capture/camera/CameraMovieWriter.h"
#include "engine/capture/model/CaptureOutputFile.h"
#include "engine/capture/camera/CameraRecordingDelegateProxy.h"
#include "engine/support/threads/ThreadName.h"
#include "engine/support/values/WallClock.h"

namespace zividadaz {
namespace {

// A read that returns sooner than this found the picture already queued.
constexpr std::chrono::milliseconds kQueuedPictureWait{2};
// A device that never makes the reader wait still starts after this many pictures.
constexpr int kMaxQueuedPictures = 32;

// Whether `file` is a movie with a picture, as a reader would open it.
bool isReadableMovie(const std::filesystem::path& file) {
  try {
    const media::InputFormatContextPtr input = media::openMediaInput(file);
    return av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

std::string describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// One recording: the opened device, the writer and the thread that moves pictures from one to the
// other until it is asked to stop, then finishes the file and reports the outcome to the proxy.
struct V4l2CameraCapture::Session {
  Session(media::InputFormatContextPtr openedInput, int videoStream, std::unique_ptr<CameraMovieWriter> movieWriter,
          std::filesystem::path outputFile)
      : input(std::move(openedInput)),
        streamIndex(videoStream),
        writer(std::move(movieWriter)),
        file(std::move(outputFile)),
        proxy(std::make_shared<CameraRecordingDelegateProxy>()) {
    worker = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
  }
  ~Session() {
    worker.request_stop();
    if (worker.joinable()) worker.join();
  }

  void run(std::stop_token stop) {
    nameCurrentThread("camera");
    std::exception_ptr error;
    try {
      writer->open(file);
      const media::PacketPtr packet(av_packet_alloc());
      if (!packet) throw media::FfmpegError("Allocating a packet", AVERROR(ENOMEM));
      bool started = false;
      bool fresh = false;
      int stale = 0;
      while (!stop.stop_requested()) {
        const auto asked = std::chrono::steady_clock::now();
        const int result = av_read_frame(input.get(), packet.get());
        if (result == AVERROR(EAGAIN)) continue;
        if (result == AVERROR_EOF) break;
        // A camera that goes away while recording (unplugged) ends its movie with the pictures it
        // gave; the take goes on without it.
        if (result < 0 && started) break;
        media::checkFfmpeg(result, "Reading a camera picture");
        // A device queues pictures from the moment it is opened; those that are handed over at
        // once were taken before the recording began and would put stale pictures at its start.
        // The recording begins with the first picture that had to be waited for.
        if (!fresh && std::chrono::steady_clock::now() - asked < kQueuedPictureWait && stale < kMaxQueuedPictures) {
          ++stale;
          av_packet_unref(packet.get());
          continue;
        }
        fresh = true;
        // The movie's zero is this picture, which arrived now: encoding the first picture can
        // take a while, and the start time must be the picture's, not the encoder's.
        const double arrivedAt = currentWallClockSeconds();
        const bool wrote = packet->stream_index == streamIndex && writer->write(*packet);
        av_packet_unref(packet.get());
        if (wrote) lastPictureAt = arrivedAt;
        if (wrote && !started) {
          started = true;
          startedAt = arrivedAt;
          proxy->didStartRecording();
        }
      }
      if (started && !stop.stop_requested()) picturesEndedAt = lastPictureAt;
      writer->finish();
    } catch (...) {
      error = std::current_exception();
    }
    proxy->didFinishRecording(file, error);
  }

  media::InputFormatContextPtr input;
  const int streamIndex;
  std::unique_ptr<CameraMovieWriter> writer;
  const std::filesystem::path file;
  const std::shared_ptr<CameraRecordingDelegateProxy> proxy;
  // Written by the worker before it reports the start; read after the start wait.
  double startedAt = 0;
  // Written by the worker before it reports the finish; read after the finish wait.
  double lastPictureAt = 0;
  std::optional<double> picturesEndedAt;
  std::jthread worker;  // last: started when everything it uses exists, stopped first
};

V4l2CameraCapture::V4l2CameraCapture(std::filesystem::path outputFile, CameraPermissionProviding& permissionProvider,
                                     std::shared_ptr<const CameraDeviceSource> devices)
    : outputFile_(std::move(outputFile)),
      permissionProvider_(permissionProvider),
      devices_(std::move(devices)),
      log_(kitFailureLog("V4l2CameraCapture")) {}

V4l2CameraCapture::~V4l2CameraCapture() = default;

std::optional<CameraDevice> V4l2CameraCapture::resolveCameraDevice(
    const std::optional<std::string>& preferredDeviceID) const {
  const std::vector<CameraDevice> devices = devices_->devices();
  if (preferredDeviceID) {
    for (const CameraDevice& device : devices) {
      if (device.uniqueID == *preferredDeviceID) return device;
    }
  }
  if (devices.empty()) return std::nullopt;
  return devices.front();
}

void V4l2CameraCapture::start(const CameraCaptureOptions& options, std::stop_token cancel) {
  const std::lock_guard lock(lock_);
  if (session_) throw CameraCaptureError::alreadyStarted();
  picturesEndedAt_.reset();
  if (!permissionProvider_.requestAccessIfNeeded()) throw CameraCaptureError::permissionDenied();
  const std::optional<CameraDevice> device = resolveCameraDevice(options.preferredDeviceID);
  if (!device) throw CameraCaptureError::deviceUnavailable();

  media::InputFormatContextPtr input;
  int streamIndex = -1;
  try {
    input = devices_->open(*device);
    // Pictures read while learning the format are dropped, not queued: they come from before the
    // recording and would start the movie early.
    input->flags |= AVFMT_FLAG_NOBUFFER;
    media::checkFfmpeg(avformat_find_stream_info(input.get(), nullptr), "Reading the camera's format");
    streamIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  } catch (const media::FfmpegError&) {
    throw CameraCaptureError::unableToAddInput();
  }
  if (streamIndex < 0) throw CameraCaptureError::unableToAddInput();
  std::unique_ptr<CameraMovieWriter> writer;
  try {
    writer = std::make_unique<CameraMovieWriter>(*input->streams[streamIndex]);
  } catch (const media::FfmpegError&) {
    throw CameraCaptureError::unableToAddOutput();
  }

  // An old file is replaced; failing to remove it is the file system's error, unchanged.
  if (std::filesystem::exists(outputFile_)) std::filesystem::remove(outputFile_);

  auto session = std::make_unique<Session>(std::move(input), streamIndex, std::move(writer), outputFile_);
  try {
    session->proxy->waitForStart(std::move(cancel));
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    session.reset();
    // The worker may have begun the movie; a recording that never started leaves no file.
    removeCancelledCaptureOutput(outputFile_, log_);
    throw CameraCaptureError::recordingStartFailed(error);
  }
  startedAt_ = session->startedAt;
  session_ = std::move(session);
}

std::optional<double> V4l2CameraCapture::picturesEndedAt() const {
  const std::lock_guard lock(lock_);
  return picturesEndedAt_;
}

CameraCaptureTrackResult V4l2CameraCapture::stop() {
  const std::lock_guard lock(lock_);
  if (!session_) throw CameraCaptureError::notStarted();
  session_->worker.request_stop();
  std::filesystem::path file;
  try {
    file = session_->proxy->waitForFinish();
  } catch (...) {
    // The finish reported an error, but what was written may still be the whole recording: a
    // readable movie is kept and returned rather than lost to the caller's cleanup.
    const std::exception_ptr error = std::current_exception();
    std::error_code existsError;
    if (!std::filesystem::exists(outputFile_, existsError) || !isReadableMovie(outputFile_)) throw;
    log_.log("stop.finish", describe(error), {{"outputPath", outputFile_.string()}});
    file = outputFile_;
  }
  picturesEndedAt_ = session_->picturesEndedAt;
  session_.reset();
  const double startedAt = startedAt_.value_or(currentWallClockSeconds());
  startedAt_.reset();
  const double endedAt = currentWallClockSeconds();
  return CameraCaptureTrackResult::make({file, startedAt, std::max(startedAt, endedAt)});
}

void V4l2CameraCapture::cancel() noexcept {
  const std::lock_guard lock(lock_);
  if (session_) {
    session_->worker.request_stop();
    try {
      session_->proxy->waitForFinish();
    } catch (...) {
      log_.log("cancel.waitForFinish", describe(std::current_exception()));
    }
    session_.reset();
  }
  startedAt_.reset();
  removeCancelledCaptureOutput(outputFile_, log_);
}

}  // namespace zividadaz
