#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/capture/camera/CameraCapturing.h"
#include "engine/capture/camera/CameraPermissionProviding.h"
#include "engine/capture/stream/CaptureStream.h"
#include "engine/capture/writer/CaptureFileLinks.h"
#include "engine/capture/writer/GeometryTimelineRecorder.h"
#include "engine/capture/audio/MicrophoneCapturing.h"
#include "engine/capture/audio/MicrophonePermissionProviding.h"
#include "engine/capture/stream/ScreenCapturePermissionProviding.h"
#include "engine/capture/stream/ScreenStreamCapture.h"
#include "engine/capture/stream/XcbAsyncBridge.h"
#include "engine/capture/writer/StreamAssetWriterSink.h"
#include "engine/desktop/XcbShareableContent.h"
#include "engine/support/threads/ObserverList.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {

struct StreamLiveness;

// Records the media of one session on X11: the chosen display, window or area as a QuickTime
// movie with the system sound muxed in when asked for, and the microphone and camera into files
// of their own through their recorders. All files lie in the output folder given at construction
// ("screen-capture-<UUID>.mov", "mic-capture-<UUID>.m4a", "camera-capture-<UUID>.mov").
//
// Operations block; the lock guards the two session fields only and is never held while calling
// out, so `cancelRecording` may run while a start or stop is under way on another thread. Starts
// must not overlap each other, nor stops. A stream that dies or a movie writer that fails while
// recording is logged and reported to the interruption observers (on the thread that noticed),
// so the recording can be stopped and saved: its stop keeps the movie up to its last whole
// fragment and ends the take there, the microphone and camera files with it, or throws
// `nothingRecorded` when not one whole fragment (and so no picture) was written. A file of the take
// that loses its last link (its folder removed) is such a writer failure, noticed at the next
// fragment; the stop writes the take's files back to their paths from descriptors it held open.
class XcbStreamCapture final : public ScreenStreamCapture {
 public:
  using MicrophoneCaptureFactory = std::function<std::unique_ptr<MicrophoneCapturing>(const std::filesystem::path&)>;
  using CameraCaptureFactory = std::function<std::unique_ptr<CameraCapturing>(const std::filesystem::path&)>;
  // What can be captured now; throws when the display cannot say.
  using ShareableContentSource = std::function<desktop::XcbShareableContent(std::stop_token)>;

  XcbStreamCapture(std::shared_ptr<ScreenCapturePermissionProviding> permissions,
                   std::shared_ptr<MicrophonePermissionProviding> microphonePermissions,
                   std::shared_ptr<CameraPermissionProviding> cameraPermissions,
                   MicrophoneCaptureFactory microphoneCaptureFactory, CameraCaptureFactory cameraCaptureFactory,
                   std::filesystem::path outputDirectory,
                   ShareableContentSource contentSource = displayContentSource(),
                   CaptureStreamFactory streamFactory = defaultStreamFactory());
  XcbStreamCapture(const XcbStreamCapture&) = delete;
  XcbStreamCapture& operator=(const XcbStreamCapture&) = delete;
  // Stops the streams of a session still running; its files stay.
  ~XcbStreamCapture() override;

  // Throws `XcbStreamCaptureError` (alreadyRecording before asking anything), the content
  // source's or the writer's error unchanged, or `CancellationError` when `cancel` comes first.
  void start(const CaptureOptions& options, std::stop_token cancel) override;
  ScreenCaptureResult stop(std::stop_token cancel) override;
  void cancelRecording() noexcept override;

  // A running recording's stream that ends on its own is a `sourceLost` interruption, its movie
  // writer failing a `storageFailed` one; the first of them is told, on the thread that noticed.
  [[nodiscard]] Subscription subscribeInterruption(std::function<void(const CaptureInterruption&)> callback) override {
    return interruptions_.subscribe(std::move(callback));
  }

  static MicrophoneCaptureFactory pulseAudioMicrophoneFactory();
  static CameraCaptureFactory v4l2CameraFactory(std::shared_ptr<CameraPermissionProviding> permissions);
  // The monitors and windows of $DISPLAY; throws `XcbAsyncBridgeError::timedOut` when the display
  // has not answered within 5 seconds.
  static ShareableContentSource displayContentSource();
  static CaptureStreamFactory defaultStreamFactory();

 private:
  struct ActiveSession;
  struct StartedRecorders;

  void startMicrophone(const CaptureOptions& options, StartedRecorders& recorders);
  void startCamera(const CaptureOptions& options, StartedRecorders& recorders, std::stop_token cancel);
  std::shared_ptr<ActiveSession> startStream(const CaptureOptions& options, StartedRecorders& recorders,
                                             std::stop_token cancel);
  void interrupt(const std::shared_ptr<StreamLiveness>& liveness, CaptureInterruption interruption);
  // Writes the session's files that lost their links back to their paths (logged, never thrown):
  // first before the recorders stop, then again once everything is written, for the files written
  // back the first time only (a recorder that gives up removes its own file on purpose).
  enum class RestorePass { first, again };
  void restoreUnlinkedFiles(const ActiveSession& session, RestorePass pass = RestorePass::first) const;
  // After a writer failure: `result` ends where its movie, cut after its last whole fragment, ends.
  // Throws `nothingRecorded` wrapping `writerError` when no whole fragment is left.
  void keepWrittenPart(ScreenCaptureResult& result, const std::exception_ptr& writerError) const;
  void cleanupFailedStart(StartedRecorders& recorders, const std::shared_ptr<CaptureStream>& stream,
                          StreamAssetWriterSink* writer,
                          const std::optional<std::filesystem::path>& outputFile) noexcept;
  std::filesystem::path newOutputFile(const std::string& prefix, const std::string& extension) const;

  const std::shared_ptr<ScreenCapturePermissionProviding> permissions_;
  const std::shared_ptr<MicrophonePermissionProviding> microphonePermissions_;
  const std::shared_ptr<CameraPermissionProviding> cameraPermissions_;
  const MicrophoneCaptureFactory microphoneCaptureFactory_;
  const CameraCaptureFactory cameraCaptureFactory_;
  const std::filesystem::path outputDirectory_;
  const ShareableContentSource contentSource_;
  const CaptureStreamFactory streamFactory_;
  const RecoverableFailureLog log_;
  ObserverList<const CaptureInterruption&> interruptions_;
  XcbAsyncBridge bridge_;

  std::mutex lock_;
  std::shared_ptr<ActiveSession> activeSession_;
  std::shared_ptr<ActiveSession> stoppingSession_;
};

}  // namespace zividadaz
