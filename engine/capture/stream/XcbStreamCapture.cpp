#include "engine/capture/stream/XcbStreamCapture.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/capture/audio/PulseAudioMicrophoneCapture.h"
#include "engine/capture/stream/StreamStartRace.h"
#include "engine/capture/stream/XcbAsyncBridge.h"
#include "engine/capture/camera/V4l2CameraCapture.h"
#include "engine/capture/camera/V4l2CameraDeviceSource.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/media/FragmentedMovieEnd.h"
#include "engine/media/MovieFragments.h"
#include "engine/capture/stream/XcbScreenStream.h"
#include "engine/capture/model/XcbStreamCaptureError.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/ids/Uuid.h"
#include "engine/support/values/WallClock.h"
#include "engine/support/errors/WrappingCaseError.h"

namespace zividadaz {

// Whether the session's stream counts as running, so that its failure is news for the observers.
// A failure that comes between the start confirming and the session being stored waits here.
struct StreamLiveness {
  std::mutex lock;
  bool running = false;
  bool ended = false;
  // The movie writer failed while writing (its error latched), also when that was during the stop.
  bool writerFailed = false;
  std::optional<CaptureInterruption> pending;
};

struct XcbStreamCapture::StartedRecorders {
  // The movie's zero, where the microphone's file starts too.
  std::shared_ptr<RecordingClockZero> clockZero = std::make_shared<RecordingClockZero>();
  std::shared_ptr<MicrophoneCapturing> microphone;
  std::shared_ptr<CameraCapturing> camera;
  // The recorders' files, for the take's watch over its files' links.
  std::vector<std::filesystem::path> files;
  std::filesystem::path microphoneFile;
  std::filesystem::path cameraFile;
  std::vector<std::string> warnings;
};

struct XcbStreamCapture::ActiveSession {
  std::shared_ptr<CaptureStream> stream;
  std::shared_ptr<StreamOutputBridge> outputBridge;
  std::shared_ptr<StreamAssetWriterSink> writer;
  std::filesystem::path outputURL;
  bool includesSystemAudio = false;
  std::shared_ptr<MicrophoneCapturing> microphoneCapture;
  std::filesystem::path microphoneFile;
  std::shared_ptr<CameraCapturing> cameraCapture;
  std::filesystem::path cameraFile;
  std::shared_ptr<GeometryTimelineRecorder> geometryRecorder;
  std::shared_ptr<const CaptureFileLinks> fileLinks;
  std::vector<std::string> warnings;
  double startedAt = 0;
  std::shared_ptr<StreamLiveness> liveness;
};

namespace {

constexpr double kContentTimeoutSeconds = 5;

// The session no longer runs: a failure of its stream from now on is part of taking it down.
void markEnded(StreamLiveness& liveness) {
  const std::lock_guard lock(liveness.lock);
  liveness.running = false;
  liveness.ended = true;
}

bool writerFailedWhileWriting(StreamLiveness& liveness) {
  const std::lock_guard lock(liveness.lock);
  return liveness.writerFailed;
}

// Cuts `movie`, whose writer failed, after its last whole fragment and then where its picture
// ends; its length in seconds then, or nullopt when no whole fragment with a length is left.
std::optional<double> keptMovieSeconds(const std::filesystem::path& movie) {
  if (media::keepWholeFragments(movie).fragments == 0) return std::nullopt;
  if (const std::optional<double> picture = media::endMovieWithItsPicture(movie); picture && *picture > 0) {
    return picture;
  }
  const media::InputFormatContextPtr format = media::openMediaInput(movie);
  if (format->duration == AV_NOPTS_VALUE || format->duration <= 0) return std::nullopt;
  return static_cast<double>(format->duration) / AV_TIME_BASE;
}

}  // namespace

XcbStreamCapture::XcbStreamCapture(std::shared_ptr<ScreenCapturePermissionProviding> permissions,
                                   std::shared_ptr<MicrophonePermissionProviding> microphonePermissions,
                                   std::shared_ptr<CameraPermissionProviding> cameraPermissions,
                                   MicrophoneCaptureFactory microphoneCaptureFactory,
                                   CameraCaptureFactory cameraCaptureFactory, std::filesystem::path outputDirectory,
                                   ShareableContentSource contentSource, CaptureStreamFactory streamFactory)
    : permissions_(std::move(permissions)),
      microphonePermissions_(std::move(microphonePermissions)),
      cameraPermissions_(std::move(cameraPermissions)),
      microphoneCaptureFactory_(std::move(microphoneCaptureFactory)),
      cameraCaptureFactory_(std::move(cameraCaptureFactory)),
      outputDirectory_(std::move(outputDirectory)),
      contentSource_(std::move(contentSource)),
      streamFactory_(std::move(streamFactory)),
      log_(kitFailureLog("XcbStreamCapture")) {}

XcbStreamCapture::~XcbStreamCapture() {
  // The streams' threads call into this object: end them before its members go.
  for (const auto& session : {activeSession_, stoppingSession_}) {
    if (!session) continue;
    markEnded(*session->liveness);
    try {
      session->stream->stopCapture();
    } catch (...) {
      // Its failure has nobody left to tell.
    }
  }
}

XcbStreamCapture::MicrophoneCaptureFactory XcbStreamCapture::pulseAudioMicrophoneFactory() {
  return [](const std::filesystem::path& file) { return std::make_unique<PulseAudioMicrophoneCapture>(file); };
}

XcbStreamCapture::CameraCaptureFactory XcbStreamCapture::v4l2CameraFactory(
    std::shared_ptr<CameraPermissionProviding> permissions) {
  auto devices = std::make_shared<const V4l2CameraDeviceSource>();
  return [permissions = std::move(permissions), devices](const std::filesystem::path& file) {
    return std::make_unique<V4l2CameraCapture>(file, *permissions, devices);
  };
}

XcbStreamCapture::ShareableContentSource XcbStreamCapture::displayContentSource() {
  // The source's copies share one bridge, which goes with the last of them.
  return [bridge = std::make_shared<XcbAsyncBridge>()](std::stop_token cancel) {
    return bridge->shareableContent(std::nullopt, kContentTimeoutSeconds, std::move(cancel));
  };
}

CaptureStreamFactory XcbStreamCapture::defaultStreamFactory() { return XcbScreenStream::factory(); }

std::filesystem::path XcbStreamCapture::newOutputFile(const std::string& prefix, const std::string& extension) const {
  return outputDirectory_ / (prefix + Uuid::random().toString() + "." + extension);
}

void XcbStreamCapture::start(const CaptureOptions& options, std::stop_token cancel) {
  {
    const std::lock_guard lock(lock_);
    if (activeSession_ || stoppingSession_) throw XcbStreamCaptureError::alreadyRecording();
  }
  if (!permissions_->requestAccessIfNeeded()) throw XcbStreamCaptureError::permissionDenied();
  StartedRecorders recorders;
  startMicrophone(options, recorders);
  startCamera(options, recorders, cancel);
  std::shared_ptr<ActiveSession> session = startStream(options, recorders, cancel);
  {
    const std::lock_guard lock(lock_);
    activeSession_ = session;
  }
  std::optional<CaptureInterruption> earlyFailure;
  {
    const std::lock_guard lock(session->liveness->lock);
    if (!session->liveness->ended) session->liveness->running = true;
    earlyFailure = std::exchange(session->liveness->pending, std::nullopt);
  }
  if (earlyFailure) interrupt(session->liveness, std::move(*earlyFailure));
}

void XcbStreamCapture::interrupt(const std::shared_ptr<StreamLiveness>& liveness, CaptureInterruption interruption) {
  {
    const std::lock_guard lock(liveness->lock);
    if (liveness->ended) return;
    if (!liveness->running) {
      // Before the start has confirmed: told once it has (the first failure only).
      if (!liveness->pending) liveness->pending = std::move(interruption);
      return;
    }
    // Told once: the session is not running any more.
    liveness->running = false;
  }
  const bool sourceLost = interruption.kind == CaptureInterruptionKind::sourceLost;
  log_.log(sourceLost ? "stream.didStopWithError" : "writer.didFail", underlyingErrorText(interruption.error));
  interruptions_.notify(interruption);
}

void XcbStreamCapture::startMicrophone(const CaptureOptions& options, StartedRecorders& recorders) {
  if (!options.audio.includeMicrophone) return;
  if (!microphonePermissions_->requestAccessIfNeeded()) throw XcbStreamCaptureError::microphonePermissionDenied();
  const std::filesystem::path file = newOutputFile("mic-capture-", "m4a");
  std::shared_ptr<MicrophoneCapturing> microphone = microphoneCaptureFactory_(file);
  microphone->startAt(recorders.clockZero);
  try {
    microphone->start();
  } catch (...) {
    throw XcbStreamCaptureError::microphoneStartFailed(std::current_exception());
  }
  recorders.microphone = std::move(microphone);
  recorders.files.push_back(file);
  recorders.microphoneFile = file;
}

void XcbStreamCapture::startCamera(const CaptureOptions& options, StartedRecorders& recorders,
                                   std::stop_token cancel) {
  if (!options.camera.includeCamera) return;
  const bool fallback = options.camera.allowFailureFallbackToScreenOnly;
  if (!cameraPermissions_->requestAccessIfNeeded()) {
    if (fallback) {
      recorders.warnings = {"camera_permission_denied"};
      return;
    }
    if (recorders.microphone) recorders.microphone->cancel();
    throw XcbStreamCaptureError::cameraPermissionDenied();
  }
  const std::filesystem::path file = newOutputFile("camera-capture-", "mov");
  std::shared_ptr<CameraCapturing> camera = cameraCaptureFactory_(file);
  try {
    camera->start(options.camera, cancel);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (fallback) {
      recorders.warnings = {"camera_unavailable:" + underlyingErrorText(error)};
      camera->cancel();
      return;
    }
    if (recorders.microphone) recorders.microphone->cancel();
    throw XcbStreamCaptureError::cameraStartFailed(error);
  }
  recorders.camera = std::move(camera);
  recorders.files.push_back(file);
  recorders.cameraFile = file;
}

std::shared_ptr<XcbStreamCapture::ActiveSession> XcbStreamCapture::startStream(const CaptureOptions& options,
                                                                             StartedRecorders& recorders,
                                                                             std::stop_token cancel) {
  std::optional<std::filesystem::path> outputFile;
  std::shared_ptr<StreamAssetWriterSink> writer;
  std::shared_ptr<CaptureStream> stream;
  try {
    const desktop::XcbShareableContent content = contentSource_(cancel);
    const CaptureSelection selection = selectCaptureTarget(options, content);
    outputFile = newOutputFile("screen-capture-", "mov");
    std::filesystem::remove(*outputFile);
    writer = std::make_shared<StreamAssetWriterSink>(*outputFile, selection.width, selection.height,
                                                     options.audio.includeSystemAudio, recorders.clockZero);
    auto liveness = std::make_shared<StreamLiveness>();
    writer->setFailureHandler([this, liveness](std::exception_ptr error) {
      {
        const std::lock_guard lock(liveness->lock);
        liveness->writerFailed = true;
      }
      interrupt(liveness, {CaptureInterruptionKind::storageFailed, error, isOutOfSpace(error)});
    });
    // A file that loses its last link (its folder removed) takes everything written after that
    // with it when the take ends: that is a write failure, noticed within a fragment.
    std::vector<std::filesystem::path> files = recorders.files;
    files.insert(files.begin(), *outputFile);
    auto fileLinks = std::make_shared<const CaptureFileLinks>(files);
    writer->setFragmentCheck([fileLinks] { fileLinks->checkLinked(); });
    std::shared_ptr<GeometryTimelineRecorder> geometryRecorder;
    if (selection.isWindowCapture) {
      geometryRecorder = std::make_shared<GeometryTimelineRecorder>(
          Size2D{static_cast<double>(selection.width), static_cast<double>(selection.height)});
    }
    auto bridge = std::make_shared<StreamOutputBridge>(writer, geometryRecorder);
    CaptureStreamFailureHandler failed = [this, bridge, liveness](std::exception_ptr error) {
      bridge->didStopWithError(error);
      interrupt(liveness, {CaptureInterruptionKind::sourceLost, error, false});
    };
    stream = streamFactory_(selection, streamConfiguration(selection, options), bridge, std::move(failed));
    try {
      awaitStreamStart(
          [this, &stream](std::stop_token raceCancel) { bridge_.startCapture(stream, std::move(raceCancel)); },
                       bridge->firstScreenSampleSignal(), cancel);
    } catch (const CancellationError&) {
      // The caller gave up (its time-out won): that is not a failure of the stream.
      throw;
    } catch (...) {
      throw XcbStreamCaptureError::captureStartFailed(std::current_exception());
    }
    auto session = std::make_shared<ActiveSession>();
    session->stream = std::move(stream);
    session->outputBridge = std::move(bridge);
    session->writer = std::move(writer);
    session->outputURL = *outputFile;
    session->includesSystemAudio = options.audio.includeSystemAudio;
    session->microphoneCapture = std::move(recorders.microphone);
    session->microphoneFile = recorders.microphoneFile;
    session->cameraCapture = std::move(recorders.camera);
    session->cameraFile = recorders.cameraFile;
    session->geometryRecorder = std::move(geometryRecorder);
    session->fileLinks = std::move(fileLinks);
    session->warnings = std::move(recorders.warnings);
    session->startedAt = currentWallClockSeconds();
    session->liveness = std::move(liveness);
    return session;
  } catch (...) {
    cleanupFailedStart(recorders, stream, writer.get(), outputFile);
    throw;
  }
}

void XcbStreamCapture::cleanupFailedStart(StartedRecorders& recorders, const std::shared_ptr<CaptureStream>& stream,
                                          StreamAssetWriterSink* writer,
                                          const std::optional<std::filesystem::path>& outputFile) noexcept {
  // A stream whose start call went through although the start failed would go on grabbing.
  if (stream) {
    try {
      bridge_.stopCapture(stream, {});
    } catch (const std::exception& error) {
      log_.log("cleanupFailedStart.stopCapture", error);
    }
  }
  if (writer != nullptr) writer->cancel();
  if (recorders.microphone) recorders.microphone->cancel();
  if (recorders.camera) recorders.camera->cancel();
  if (!outputFile) return;
  std::error_code error;
  if (std::filesystem::exists(*outputFile, error)) {
    std::filesystem::remove(*outputFile, error);
    if (error) {
      log_.log("cleanupFailedStart.removeOutput", error.message(), {{"outputPath", outputFile->string()}});
    }
  }
}

ScreenCaptureResult XcbStreamCapture::stop(std::stop_token cancel) {
  std::shared_ptr<ActiveSession> session;
  {
    const std::lock_guard lock(lock_);
    if (!activeSession_) throw XcbStreamCaptureError::notRecording();
    session = std::exchange(activeSession_, nullptr);
    stoppingSession_ = session;
  }
  markEnded(*session->liveness);
  const auto forget = [&] {
    const std::lock_guard lock(lock_);
    if (stoppingSession_ == session) stoppingSession_.reset();
  };

  // Whatever fails, what was recorded is still completed before the first failure is thrown.
  std::exception_ptr failure;
  try {
    bridge_.stopCapture(session->stream, cancel);
  } catch (...) {
    failure = std::make_exception_ptr(XcbStreamCaptureError::captureStopFailed(std::current_exception()));
  }
  // The stream's threads are joined, or (a stop the caller gave up on) hand nothing on any more.
  session->stream->removeOutputs();
  // Files that lost their links are back in their places before the recorders stop, which look
  // for their files there; they are written back once more when everything is written.
  restoreUnlinkedFiles(*session);

  ScreenCaptureResult result;
  if (session->microphoneCapture) {
    try {
      result.optionalAudio[AudioTrackDescriptor::Kind::microphone] = session->microphoneCapture->stop();
      if (const std::optional<double> ended = session->microphoneCapture->soundEndedAt()) {
        result.trackLosses.push_back({CaptureTrackLoss::Track::microphone, *ended});
      }
    } catch (...) {
      // Its cancel removes its file on purpose: no longer a file of the take to watch or write back.
      session->fileLinks->release(session->microphoneFile);
      session->microphoneCapture->cancel();
      if (!failure) failure = std::make_exception_ptr(XcbStreamCaptureError::microphoneStopFailed(std::current_exception()));
    }
  }
  result.warnings = session->warnings;
  if (session->cameraCapture) {
    try {
      result.cameraTrack = session->cameraCapture->stop();
      if (const std::optional<double> ended = session->cameraCapture->picturesEndedAt()) {
        result.trackLosses.push_back({CaptureTrackLoss::Track::camera, std::max(*ended - session->startedAt, 0.0)});
        std::sort(result.trackLosses.begin(), result.trackLosses.end(),
                  [](const CaptureTrackLoss& a, const CaptureTrackLoss& b) { return a.seconds < b.seconds; });
      }
    } catch (...) {
      session->fileLinks->release(session->cameraFile);
      session->cameraCapture->cancel();
      result.warnings.push_back("camera_stop_failed:" + underlyingErrorText(std::current_exception()));
    }
  }
  std::exception_ptr writerError;
  std::exception_ptr writerFailure;
  try {
    session->writer->finish();
  } catch (...) {
    writerError = std::current_exception();
    writerFailure = std::make_exception_ptr(XcbStreamCaptureError::writerFailed(writerError));
  }
  restoreUnlinkedFiles(*session, RestorePass::again);
  // A writer that failed while writing (a full disk, a folder gone) ended the take there: what it
  // wrote up to its last whole fragment is the recording, not a failed stop.
  const bool keepsWhatWasWritten = writerFailure && writerFailedWhileWriting(*session->liveness);
  if (writerFailure && !keepsWhatWasWritten && !failure) failure = writerFailure;
  forget();
  if (failure) std::rethrow_exception(failure);

  result.screenSourceURL = session->outputURL;
  result.startedAt = session->startedAt;
  result.endedAt = currentWallClockSeconds();
  CaptureDeliveryReport delivery;
  delivery.seconds = result.endedAt - result.startedAt;
  session->stream->countDelivery(delivery);
  delivery.writtenFrames = session->writer->queuedVideoFrames();
  delivery.droppedByWriter = session->writer->droppedVideoFrames();
  delivery.droppedAudioBlocks = session->writer->droppedAudioBlocks();
  result.delivery = delivery;
  if (session->geometryRecorder) result.geometrySamples = session->geometryRecorder->snapshot();
  if (keepsWhatWasWritten) {
    // The session goes first: its writer closes the movie's file, so nothing lands past the cut.
    session.reset();
    keepWrittenPart(result, writerError);
  }
  return ScreenCaptureResult::make(std::move(result));
}

void XcbStreamCapture::restoreUnlinkedFiles(const ActiveSession& session, RestorePass pass) const {
  try {
    const std::vector<std::filesystem::path> restored =
        pass == RestorePass::first ? session.fileLinks->restoreUnlinked() : session.fileLinks->rewriteRestored();
    for (const std::filesystem::path& file : restored) {
      log_.logInformation("stop.restoreUnlinkedFile", "A file of the recording lost its link and was written back.",
                          {{"outputPath", file.string()}});
    }
  } catch (const std::exception& error) {
    log_.log("stop.restoreUnlinkedFile", error);
  }
}

void XcbStreamCapture::keepWrittenPart(ScreenCaptureResult& result, const std::exception_ptr& writerError) const {
  std::optional<double> length;
  try {
    length = keptMovieSeconds(result.screenSourceURL);
  } catch (const std::exception& error) {
    log_.log("stop.keepWrittenMovie", error, {{"outputPath", result.screenSourceURL.string()}});
  }
  if (!length) throw XcbStreamCaptureError::nothingRecorded(writerError);
  const double movieEnd = result.startedAt + *length;
  // The recorders' files lie on the same disk and may be torn the same way; their small packets
  // may also have gone on fitting after the movie's did not. Each ends where the movie ends, on
  // its own time line (the sound's starts with the movie, the camera's with its first picture).
  const auto endWithMovie = [this](const std::filesystem::path& file, double seconds) {
    try {
      media::keepWholeFragments(file);
      media::endFragmentedMovieAt(file, std::max(seconds, 0.0));
    } catch (const std::exception& error) {
      log_.log("stop.keepWrittenMovie", error, {{"outputPath", file.string()}});
    }
  };
  for (const auto& [kind, file] : result.optionalAudio) endWithMovie(file, *length);
  if (result.cameraTrack) {
    endWithMovie(result.cameraTrack->mediaURL, movieEnd - result.cameraTrack->startedAt);
    result.cameraTrack->endedAt = std::clamp(movieEnd, result.cameraTrack->startedAt, result.cameraTrack->endedAt);
  }
  result.endedAt = std::min(result.endedAt, movieEnd);
  result.endedEarly = true;
  // A source lost after the movie's end is no part of the take.
  std::erase_if(result.trackLosses, [&](const CaptureTrackLoss& loss) { return loss.seconds >= *length; });
}

void XcbStreamCapture::cancelRecording() noexcept {
  std::shared_ptr<ActiveSession> session;
  {
    const std::lock_guard lock(lock_);
    session = activeSession_ ? activeSession_ : stoppingSession_;
    activeSession_.reset();
    stoppingSession_.reset();
  }
  if (!session) return;
  markEnded(*session->liveness);
  session->stream->removeOutputs();
  session->writer->cancel();
  if (session->microphoneCapture) session->microphoneCapture->cancel();
  if (session->cameraCapture) session->cameraCapture->cancel();
  try {
    bridge_.stopCapture(session->stream, {});
  } catch (const std::exception& error) {
    log_.log("cancelRecording.stopCapture", error);
  }
}

}  // namespace zividadaz
