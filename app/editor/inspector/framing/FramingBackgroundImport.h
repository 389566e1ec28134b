#pragma once

#include <filesystem>
#include <optional>

#include "app/editor/inspector/framing/BackgroundImagePicking.h"
#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app::FramingBackgroundImport {

// The Framing module's "Import Background": asks `picker` for a picture, then `importChosen`. The
// workspace may go away while the user chooses; the answer then changes nothing.
void run(EditorSessionModel& workspace, BackgroundImagePicking& picker);

// Brings the chosen picture into the package (a picture already in its "Backgrounds" or
// "Wallpapers" folder is used in place, any other is copied into "Backgrounds") and makes it the
// background: one edit. No file, a file that is no picture, or a failed copy change nothing; the
// failure is logged, never shown. True when the background was set.
bool importChosen(EditorSessionModel& workspace, const std::optional<std::filesystem::path>& chosen);

}  // namespace zividadaz::app::FramingBackgroundImport
