#include "engine/services/BrandKitPreset.h"

#include <utility>

#include "engine/support/values/Hasher.h"
#include "engine/support/text/TextFormat.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz {
namespace {

constexpr std::string_view kUntitledName = "Untitled Brand Kit";
constexpr std::string_view kLocalAuthor = "local";

BrandKitPreset::Time readDate(const JsonNode& node, std::string_view key) {
  const JsonNode date = node.child(key);
  if (const auto time = parseIso8601(date.stringView())) return *time;
  date.failDataCorrupted("Expected date string to be ISO8601-formatted.");
}

}  // namespace

BrandKitPreset BrandKitPreset::make(Fields fields) {
  const std::string_view author = fields.author;
  return {
      .id = fields.id,
      .name = normalizedName(fields.name),
      .cursorStyle = std::move(fields.cursorStyle),
      .typingStyle = fields.typingStyle,
      .framingStyle = std::move(fields.framingStyle),
      .watermarkStyle = std::move(fields.watermarkStyle),
      .createdAt = fields.createdAt,
      .updatedAt = fields.updatedAt < fields.createdAt ? fields.createdAt : fields.updatedAt,
      .author = trimmingWhitespaceAndNewlines(author).empty() ? std::string(kLocalAuthor) : std::string(author),
  };
}

std::string BrandKitPreset::normalizedName(std::string_view name) {
  std::string trimmed = trimmingWhitespaceAndNewlines(name);
  return trimmed.empty() ? std::string(kUntitledName) : trimmed;
}

BrandKitPreset BrandKitPreset::from(const TimelineModel& timeline, std::string_view name, std::string_view author,
                                    Time now) {
  return make({
      .id = Uuid::random(),
      .name = name,
      .cursorStyle = timeline.cursorTrack.style,
      .typingStyle = timeline.typingTrack.style,
      .framingStyle = timeline.framingTrack.style,
      .watermarkStyle = timeline.watermarkTrack.style,
      .createdAt = now,
      .updatedAt = now,
      .author = author,
  });
}

BrandKitPreset BrandKitPreset::defaultKit(Time now) {
  const CursorStyle cursor{
      .sizeMultiplier = 1.6,
      .smoothing = CursorSmoothingPreset::medium,
      .hideWhenIdle = true,
      .clickHighlightStyle = ClickHighlightStyle::ring,
      .idleHideAfterSeconds = 1.2,
      .bodyStyle = CursorBodyStyle::pointer,
      .shakeReduction = 0.35,
      .glyphStabilizationSeconds = 0.18,
      .endBehavior = CursorEndBehavior::natural,
      .endLoopDurationSeconds = 0.45,
      .hideDuringZoomSegments = false,
      .glyphSelectionMode = CursorGlyphSelectionMode::automatic,
      .selectedGlyph = CursorGlyphKind::arrow,
      .clickHighlightDurationSeconds = 0.28,
      .clickHighlightIntensity = 0.95,
      .trailStyle = CursorTrailStyle::subtle,
      .trailLengthSeconds = 0.45,
      .trailIntensity = 0.65,
      .idleFadeDurationSeconds = 0.28,
  };
  const TypingStyle typing = TypingStyle::make({.enabled = true,
                                                .burstGapSeconds = 0.28,
                                                .holdDurationSeconds = 1.1,
                                                .fadeDurationSeconds = 0.36,
                                                .keyPopDurationSeconds = 0.24,
                                                .maxVisibleChips = 8});
  FramingStyle framing =
      FramingStyle::make({.padding = 52,
                          .cornerRadius = 22,
                          .shadow = ShadowStyle::make({.opacity = 0.28, .blurRadius = 34, .offsetX = 0, .offsetY = 12}),
                          .background = BackgroundStyle::gradient("#0f172a", "#334155")});
  WatermarkStyle watermark = WatermarkStyle::make({
      .enabled = false,
      .kind = WatermarkKind::text,
      .text = "Zividadaz",
      .imagePath = std::nullopt,
      .opacity = 0.28,
      .widthFraction = 0.18,
      .marginFraction = 0.035,
      .anchor = WatermarkAnchor::bottomRight,
      .shadowEnabled = true,
  });
  return make({
      .id = Uuid::random(),
      .name = "Default",
      .cursorStyle = cursor,
      .typingStyle = typing,
      .framingStyle = std::move(framing),
      .watermarkStyle = std::move(watermark),
      .createdAt = now,
      .updatedAt = now,
      .author = "system",
  });
}

void BrandKitPreset::applying(TimelineModel& timeline) const {
  timeline.cursorTrack.style = cursorStyle;
  timeline.typingTrack.style = typingStyle;
  timeline.framingTrack.style = framingStyle;
  timeline.watermarkTrack.style = watermarkStyle;
}

BrandKitPreset BrandKitPreset::fromJson(const JsonNode& node) {
  return {
      .id = node.required<Uuid>("id"),
      .name = node.required<std::string>("name"),
      .cursorStyle = node.required<CursorStyle>("cursorStyle"),
      .typingStyle = node.required<TypingStyle>("typingStyle"),
      .framingStyle = node.required<FramingStyle>("framingStyle"),
      .watermarkStyle = node.required<WatermarkStyle>("watermarkStyle"),
      .createdAt = readDate(node, "createdAt"),
      .updatedAt = readDate(node, "updatedAt"),
      .author = node.required<std::string>("author"),
  };
}

void to_json(Json& json, const BrandKitPreset& preset) {
  json = Json{
      {"id", preset.id},
      {"name", preset.name},
      {"cursorStyle", preset.cursorStyle},
      {"typingStyle", preset.typingStyle},
      {"framingStyle", preset.framingStyle},
      {"watermarkStyle", preset.watermarkStyle},
      {"createdAt", formatIso8601(preset.createdAt)},
      {"updatedAt", formatIso8601(preset.updatedAt)},
      {"author", preset.author},
  };
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::BrandKitPreset>::operator()(const zividadaz::BrandKitPreset& p) const noexcept {
  zividadaz::Hasher hasher;
  return hasher.addHashable(p.id)
      .add(p.name)
      .addHashable(p.cursorStyle)
      .addHashable(p.typingStyle)
      .addHashable(p.framingStyle)
      .addHashable(p.watermarkStyle)
      .add(static_cast<std::int64_t>(p.createdAt.time_since_epoch().count()))
      .add(static_cast<std::int64_t>(p.updatedAt.time_since_epoch().count()))
      .add(p.author)
      .value();
}
