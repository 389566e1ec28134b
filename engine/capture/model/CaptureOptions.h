#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/capture/model/CaptureApplicationExclusionRule.h"
#include "engine/capture/model/RecordingTarget.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz {

// Which sounds a recording takes: the system's output goes into the screen movie, the
// microphone into a file of its own.
struct AudioCaptureOptions {
  bool includeSystemAudio = false;
  bool includeMicrophone = false;

  friend bool operator==(const AudioCaptureOptions&, const AudioCaptureOptions&) = default;

  // Both keys required.
  static AudioCaptureOptions fromJson(const JsonNode& node);
};

struct CameraCaptureOptions {
  bool includeCamera = false;
  // The camera to use (its V4L2 device identifier); absent lets the camera capture choose.
  std::optional<std::string> preferredDeviceID{};
  // When the camera is refused or fails to start, record without it and report a warning
  // instead of failing the recording.
  bool allowFailureFallbackToScreenOnly = true;

  friend bool operator==(const CameraCaptureOptions&, const CameraCaptureOptions&) = default;

  // "includeCamera" and "allowFailureFallbackToScreenOnly" required, "preferredDeviceID" optional.
  static CameraCaptureOptions fromJson(const JsonNode& node);
};

// What the application knows of the captured source's geometry, to map the input monitors'
// positions into the recorded picture.
struct CaptureCoordinateMappingContext {
  // The source's rectangle in global screen points (origin at the bottom left of the main
  // display, y up).
  std::optional<Rect2D> sourceBounds{};
  // The main display's height in points; flips between that space and X11's (origin top left).
  std::optional<double> mainDisplayHeight{};

  friend bool operator==(const CaptureCoordinateMappingContext&, const CaptureCoordinateMappingContext&) = default;

  // Both keys optional.
  static CaptureCoordinateMappingContext fromJson(const JsonNode& node);
};

// What one recording captures and how. The application builds it; nothing here clamps.
struct CaptureOptions {
  RecordingTarget target{};
  // True: the system cursor is left out of the screen movie, so the editor can draw its own.
  bool excludeCursorFromSource = false;
  AudioCaptureOptions audio{};
  CameraCaptureOptions camera{};
  std::optional<CaptureCoordinateMappingContext> mappingContext{};
  // Applications whose windows are left out of a display or area recording.
  CaptureApplicationExclusionRule applicationExclusionRule = CaptureApplicationExclusionRule::currentProcess();

  friend bool operator==(const CaptureOptions&, const CaptureOptions&) = default;

  // "target" required; every other key may be missing (or null) and then takes the default
  // above: cursor kept, no audio, no camera with the fallback on, no mapping context, and this
  // application's own rule.
  static CaptureOptions fromJson(const JsonNode& node);
};

// Keys are the field names; absent optionals are left out.
void to_json(Json& json, const AudioCaptureOptions& options);
void to_json(Json& json, const CameraCaptureOptions& options);
void to_json(Json& json, const CaptureCoordinateMappingContext& context);
void to_json(Json& json, const CaptureOptions& options);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::AudioCaptureOptions> {
  std::size_t operator()(const zividadaz::AudioCaptureOptions& options) const noexcept;
};
template <>
struct std::hash<zividadaz::CameraCaptureOptions> {
  std::size_t operator()(const zividadaz::CameraCaptureOptions& options) const noexcept;
};
template <>
struct std::hash<zividadaz::CaptureCoordinateMappingContext> {
  std::size_t operator()(const zividadaz::CaptureCoordinateMappingContext& context) const noexcept;
};
template <>
struct std::hash<zividadaz::CaptureOptions> {
  std::size_t operator()(const zividadaz::CaptureOptions& options) const noexcept;
};
