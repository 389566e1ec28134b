#pragma once

#include <cstdint>
#include <string>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class VideoTrackEditErrorCase { overlapDetected, clipNotFound, splitTimeOutOfRange, takeGroupNotFound, takeNotFound };

// A video track edit that could not be made; the track is left exactly as it was.
class VideoTrackEditError : public CaseError<VideoTrackEditErrorCase> {
 public:
  // Two clips of `lane` would overlap: "Clip overlap detected in lane <lane>."
  static VideoTrackEditError overlapDetected(std::int64_t lane) {
    return {VideoTrackEditErrorCase::overlapDetected, lane,
            "Clip overlap detected in lane " + std::to_string(lane) + "."};
  }
  static VideoTrackEditError clipNotFound() { return {VideoTrackEditErrorCase::clipNotFound, 0, "Clip not found."}; }
  static VideoTrackEditError splitTimeOutOfRange() {
    return {VideoTrackEditErrorCase::splitTimeOutOfRange, 0, "Split time is outside clip bounds."};
  }
  static VideoTrackEditError takeGroupNotFound() {
    return {VideoTrackEditErrorCase::takeGroupNotFound, 0, "Take group not found."};
  }
  static VideoTrackEditError takeNotFound() { return {VideoTrackEditErrorCase::takeNotFound, 0, "Take not found."}; }

  // The overlapping lane; 0 for every other case.
  std::int64_t lane() const noexcept { return lane_; }

  // Same case and, for overlapDetected, the same lane.
  friend bool operator==(const VideoTrackEditError& a, const VideoTrackEditError& b) noexcept {
    return a.errorCase() == b.errorCase() && a.lane_ == b.lane_;
  }

 private:
  VideoTrackEditError(VideoTrackEditErrorCase errorCase, std::int64_t lane, const std::string& message)
      : CaseError(errorCase, message), lane_(lane) {}

  std::int64_t lane_;
};

}  // namespace zividadaz
