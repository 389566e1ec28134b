#include "engine/capture/model/CaptureOptions.h"

#include <string_view>

#include "engine/support/values/Hasher.h"

namespace zividadaz {

AudioCaptureOptions AudioCaptureOptions::fromJson(const JsonNode& node) {
  return {node.required<bool>("includeSystemAudio"), node.required<bool>("includeMicrophone")};
}

CameraCaptureOptions CameraCaptureOptions::fromJson(const JsonNode& node) {
  return {node.required<bool>("includeCamera"), node.optional<std::string>("preferredDeviceID"),
          node.required<bool>("allowFailureFallbackToScreenOnly")};
}

CaptureCoordinateMappingContext CaptureCoordinateMappingContext::fromJson(const JsonNode& node) {
  return {node.optional<Rect2D>("sourceBounds"), node.optional<double>("mainDisplayHeight")};
}

CaptureOptions CaptureOptions::fromJson(const JsonNode& node) {
  CaptureOptions options{.target = node.required<RecordingTarget>("target")};
  options.excludeCursorFromSource = node.valueOr("excludeCursorFromSource", options.excludeCursorFromSource);
  options.audio = node.valueOr("audio", options.audio);
  options.camera = node.valueOr("camera", options.camera);
  options.mappingContext = node.optional<CaptureCoordinateMappingContext>("mappingContext");
  if (const JsonNode rule = node.child("applicationExclusionRule"); !rule.isNullOrMissing()) {
    options.applicationExclusionRule = rule.read<CaptureApplicationExclusionRule>();
  }
  return options;
}

void to_json(Json& json, const AudioCaptureOptions& options) {
  json = Json{{"includeSystemAudio", options.includeSystemAudio}, {"includeMicrophone", options.includeMicrophone}};
}

void to_json(Json& json, const CameraCaptureOptions& options) {
  json = Json{{"includeCamera", options.includeCamera},
              {"allowFailureFallbackToScreenOnly", options.allowFailureFallbackToScreenOnly}};
  if (options.preferredDeviceID) json["preferredDeviceID"] = *options.preferredDeviceID;
}

void to_json(Json& json, const CaptureCoordinateMappingContext& context) {
  json = Json::object();
  if (context.sourceBounds) json["sourceBounds"] = *context.sourceBounds;
  if (context.mainDisplayHeight) json["mainDisplayHeight"] = *context.mainDisplayHeight;
}

void to_json(Json& json, const CaptureOptions& options) {
  json = Json{{"target", options.target},
              {"excludeCursorFromSource", options.excludeCursorFromSource},
              {"audio", options.audio},
              {"camera", options.camera},
              {"applicationExclusionRule", options.applicationExclusionRule}};
  if (options.mappingContext) json["mappingContext"] = *options.mappingContext;
}

}  // namespace zividadaz

using zividadaz::Hasher;

std::size_t std::hash<zividadaz::AudioCaptureOptions>::operator()(
    const zividadaz::AudioCaptureOptions& options) const noexcept {
  return Hasher().add(options.includeSystemAudio).add(options.includeMicrophone).value();
}

std::size_t std::hash<zividadaz::CameraCaptureOptions>::operator()(
    const zividadaz::CameraCaptureOptions& options) const noexcept {
  Hasher hasher;
  hasher.add(options.includeCamera).add(options.preferredDeviceID.has_value());
  if (options.preferredDeviceID) hasher.add(std::string_view(*options.preferredDeviceID));
  return hasher.add(options.allowFailureFallbackToScreenOnly).value();
}

std::size_t std::hash<zividadaz::CaptureCoordinateMappingContext>::operator()(
    const zividadaz::CaptureCoordinateMappingContext& context) const noexcept {
  Hasher hasher;
  hasher.add(context.sourceBounds.has_value());
  if (context.sourceBounds) hasher.addHashable(*context.sourceBounds);
  hasher.add(context.mainDisplayHeight.has_value());
  if (context.mainDisplayHeight) hasher.add(*context.mainDisplayHeight);
  return hasher.value();
}

std::size_t std::hash<zividadaz::CaptureOptions>::operator()(const zividadaz::CaptureOptions& options) const noexcept {
  Hasher hasher;
  hasher.addHashable(options.target)
      .add(options.excludeCursorFromSource)
      .addHashable(options.audio)
      .addHashable(options.camera)
      .add(options.mappingContext.has_value());
  if (options.mappingContext) hasher.addHashable(*options.mappingContext);
  return hasher.addHashable(options.applicationExclusionRule).value();
}
