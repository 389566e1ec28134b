#pragma once

#include <filesystem>
#include <memory>

#include "engine/capture/stream/XcbStreamCapture.h"

namespace zividadaz::testing {

// The real X11 capture of the test desktop writing into `captureFolder`, with the microphone and
// the camera refused: the picture and the system sound only, as the desktop tests record them.
std::unique_ptr<XcbStreamCapture> screenOnlyCapture(const std::filesystem::path& captureFolder);

}  // namespace zividadaz::testing
