#pragma once

#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/export/AsyncExportSession.h"
#include "engine/export/ExportRequest.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/composition/ExportVideoComposition.h"

namespace zividadaz {

// The settings family of a session: ProRes 422 pictures with 16-bit linear PCM sound, or a
// medium-quality H.264 with AAC sound.
enum class ExportSessionPreset { proRes422LPCM, mediumQuality };

// Writes an export's composition and mix into one QuickTime movie on a worker thread of its own
// ("export-session"): the pictures of one pass of the video composition and the sound of the mix,
// interleaved by time. Configure it, then `exportAsynchronously`; the destructor cancels and joins
// a running export. The session removes nothing it wrote: the caller owns the output file.
//
// Configuration and `exportAsynchronously` on one thread; `progress`, `status`, `cancelExport`
// from any.
class FFmpegExportSession final : public AsyncExportSession {
 public:
  // Throws `ExportError` unableToCreateSession when the preset's encoders are missing.
  FFmpegExportSession(std::shared_ptr<const ExportSourceAsset> asset, ExportSessionPreset preset);
  FFmpegExportSession(const FFmpegExportSession&) = delete;
  FFmpegExportSession& operator=(const FFmpegExportSession&) = delete;
  ~FFmpegExportSession() override;

  void setOutputURL(std::filesystem::path url) { outputURL_ = std::move(url); }
  // FFmpeg's muxer name: "mov" (the default) or "mp4".
  void setOutputFileType(const char* formatName) { formatName_ = formatName; }
  void setVideoComposition(std::shared_ptr<const ExportVideoComposition> composition) {
    composition_ = std::move(composition);
  }
  // Moves the index to the front of the file (`+faststart`).
  void setShouldOptimizeForNetworkUse(bool optimize) { optimizeForNetworkUse_ = optimize; }
  void setAudioMix(std::shared_ptr<const ExportAudioMix> mix) { audioMix_ = std::move(mix); }

  ExportSessionPreset preset() const noexcept { return preset_; }
  bool shouldOptimizeForNetworkUse() const noexcept { return optimizeForNetworkUse_; }

  // Once per session; a second call fails the session at once.
  void exportAsynchronously(std::function<void()> completion) override;
  void cancelExport() noexcept override;
  float progress() const noexcept override { return progress_.load(); }
  AsyncExportStatus status() const noexcept override { return status_.load(); }
  std::exception_ptr error() const override;

 private:
  void run(std::stop_token stop);

  std::shared_ptr<const ExportSourceAsset> asset_;
  ExportSessionPreset preset_;
  std::filesystem::path outputURL_;
  const char* formatName_ = "mov";
  std::shared_ptr<const ExportVideoComposition> composition_;
  bool optimizeForNetworkUse_ = false;
  std::shared_ptr<const ExportAudioMix> audioMix_;

  std::atomic<float> progress_{0};
  std::atomic<AsyncExportStatus> status_{AsyncExportStatus::unknown};
  mutable std::mutex mutex_;  // guards error_
  std::exception_ptr error_;
  std::function<void()> completion_;
  std::jthread worker_;  // last: joined before the state above goes
};

}  // namespace zividadaz
