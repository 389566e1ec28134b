#include "engine/capture/coordinator/NewRecordingSession.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {
namespace {

// The screen movie's length in seconds; infinite when the movie cannot tell it, since a zoom
// past the end is better than none.
double movieSeconds(const ProjectPackage& package) {
  try {
    const double length = FFmpegCaptureMediaProbe().mediaInfo(package.screenURL()).duration;
    if (std::isfinite(length) && length > 0) return length;
  } catch (const std::exception& error) {
    kitFailureLog("NewRecordingSession").log("movieSeconds", error, {{"path", package.screenURL().string()}});
  }
  return std::numeric_limits<double>::infinity();
}

}  // namespace

EditorSession openNewRecording(const ProjectPackage& package) {
  EditorSession session = EditorSession::open(package);
  session.addAutomaticZooms(movieSeconds(package));
  session.save();
  return session;
}

}  // namespace zividadaz
