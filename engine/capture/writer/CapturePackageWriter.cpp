#include "engine/capture/writer/CapturePackageWriter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/support/storage/Files.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/values/StableSort.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

bool audioWanted(AudioTrackDescriptor::Kind kind, const AudioCaptureOptions& audio) {
  return kind == AudioTrackDescriptor::Kind::system ? audio.includeSystemAudio : audio.includeMicrophone;
}

fs::path resolvedPath(const fs::path& path) {
  std::error_code ignored;
  fs::path canonical = fs::weakly_canonical(path, ignored);
  return ignored ? path.lexically_normal() : canonical;
}

}  // namespace

const char* CapturePackageWriter::audioFileName(AudioTrackDescriptor::Kind kind) {
  return kind == AudioTrackDescriptor::Kind::system ? "system_audio.m4a" : "mic_audio.m4a";
}

CapturePackageWriter::CapturePackageWriter(std::optional<fs::path> captureFolder)
    : captureFolder_(std::move(captureFolder)) {}

bool CapturePackageWriter::isTemporary(const fs::path& path) const {
  return captureFolder_ && resolvedPath(path).parent_path() == resolvedPath(*captureFolder_);
}

bool CapturePackageWriter::placeFile(const fs::path& destination, const fs::path& source) const {
  if (resolvedPath(destination) == resolvedPath(source)) return false;
  if (isTemporary(source)) {
    if (::rename(source.c_str(), destination.c_str()) == 0) return false;
    if (errno != EXDEV) throwFileError("Unable to move", source, errno);
    copyFileAtomically(source, destination);
    return true;
  }
  copyFileAtomically(source, destination);
  return false;
}

CameraTrackDescriptor CapturePackageWriter::cameraTrack(double s0, double s1, double c0, double c1) {
  double screenLength = s1 - s0;
  if (!std::isfinite(screenLength) || screenLength < 0) screenLength = 0;
  screenLength = std::max(screenLength, 1.0);
  double cameraLength = c1 - c0;
  if (std::isnan(cameraLength) || cameraLength < 0) cameraLength = 0;
  double offset = c0 - s0;
  if (!std::isfinite(offset)) offset = 0;
  double drift = (cameraLength - screenLength) / screenLength * 3'600'000.0;
  if (!std::isfinite(drift)) drift = 0;
  return CameraTrackDescriptor{kCameraFileName, offset, drift};
}

fs::path CapturePackageWriter::recoveredFolder(const fs::path& projectURL) {
  const fs::path base = projectURL.parent_path() / (projectURL.filename().string() + " (recovered)");
  fs::path candidate = base;
  for (int suffix = 2; fs::exists(fs::symlink_status(candidate)); ++suffix) {
    candidate = base.string() + "-" + std::to_string(suffix);
  }
  return candidate;
}

ProjectPackage CapturePackageWriter::write(const fs::path& root, ScreenCaptureResult& capture,
                                           const EventTimeline& events, const CaptureOptions& options,
                                           const EditsDocument& initialEdits,
                                           std::chrono::system_clock::time_point createdAt) const {
  ProjectManifest manifest;
  manifest.schemaVersion = 2;
  manifest.createdAt = createdAt;
  manifest.screenFileName = kScreenFileName;
  manifest.cursorExcluded = options.excludeCursorFromSource;
  ProjectPackage package(root, manifest);
  package.createDirectoriesIfNeeded();

  // Copies of temporaries across file systems and temporaries the package does not take; removed
  // once the package is complete.
  std::vector<fs::path> leftBehind;
  const auto skip = [&](const fs::path& source) {
    if (isTemporary(source)) leftBehind.push_back(source);
  };
  const auto place = [&](const fs::path& destination, fs::path& source) {
    if (placeFile(destination, source)) leftBehind.push_back(source);
    source = destination;
  };

  place(package.screenURL(), capture.screenSourceURL);

  std::vector<AudioTrackDescriptor> audioTracks;
  for (auto& [kind, file] : capture.optionalAudio) {
    if (!audioWanted(kind, options.audio)) {
      skip(file);
      continue;
    }
    const AudioTrackDescriptor track{kind, audioFileName(kind)};
    place(package.audioURL(track), file);
    audioTracks.push_back(track);
  }
  sortStably(audioTracks, [](const AudioTrackDescriptor& a, const AudioTrackDescriptor& b) {
    return a.fileName < b.fileName;
  });
  package.setAudioTracks(std::move(audioTracks));

  EditsDocument edits = initialEdits;
  if (options.camera.includeCamera && capture.cameraTrack) {
    const CameraTrackDescriptor track = cameraTrack(capture.startedAt, capture.endedAt, capture.cameraTrack->startedAt,
                                                    capture.cameraTrack->endedAt);
    place(package.cameraURL(track), capture.cameraTrack->mediaURL);
    package.setCameraTracks({track});
    edits.timeline.cameraPiPTrack.style.enabled = true;
  } else if (capture.cameraTrack) {
    skip(capture.cameraTrack->mediaURL);
  }

  ProjectPackage::validateManifest(package.manifest(), {2});
  package.saveEvents(events);
  package.saveEdits(edits);
  package.saveManifest();

  for (const fs::path& copy : leftBehind) {
    std::error_code error;
    fs::remove(copy, error);
    if (error) {
      kitFailureLog("CapturePackageWriter")
          .log("write.removeTemporary", error.message(), {{"path", copy.string()}});
    }
  }
  return package;
}

}  // namespace zividadaz
