#pragma once

namespace zividadaz::ZividadazConstants {

// The class part of WM_CLASS on the application's windows (Qt takes it from the application
// name), by which the recorder recognises its own windows.
inline constexpr const char* windowClassName = "Zividadaz";

// Schema version of the project packages written now.
inline constexpr int projectSchemaVersion = 2;
// Default frame rate; the built-in export presets run at it.
inline constexpr double defaultFPS = 60;
// Rate at which the editor's preview is planned and stepped.
inline constexpr double previewFPS = 30;
// Smallest trim length the editor's trim controls allow, in seconds.
inline constexpr double minimumTrimDuration = 1.0 / 60.0;
// Range of every motion-blur intensity.
inline constexpr double minimumMotionBlurIntensity = 0.0;
inline constexpr double maximumMotionBlurIntensity = 0.65;

}  // namespace zividadaz::ZividadazConstants
