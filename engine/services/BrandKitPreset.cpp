#include "engine/services/BrandKitPreset.h"

#include <utility>

#include "engine/support/values/Hasher.h"
#include "engine/support/text/TextFormat.h"
#include "engine/support/text/TextTrimming.h"
#include "engine/timeline/model/PremiumDefaults.h"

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
  const TypingStyle typing = TypingStyle::make({.enabled = true,
                                                .burstGapSeconds = 0.28,
                                                .holdDurationSeconds = 1.1,
                                                .fadeDurationSeconds = 0.36,
                                                .keyPopDurationSeconds = 0.24,
                                                .maxVisibleChips = 8});
  return make({
      .id = Uuid::random(),
      .name = "Default",
      .cursorStyle = PremiumDefaults::cursorStyle(),
      .typingStyle = typing,
      .framingStyle = PremiumDefaults::framingStyle(),
      .watermarkStyle = WatermarkStyle::defaultStyle(),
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
