#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/support/values/SharedBytes.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// The look of the system cursor at one time.
struct CursorAppearance {
  // Equal looks carry equal identifiers (the live cursor monitor derives it from the image).
  std::string identifier;
  // The image encoded as PNG; written to JSON as standard Base64.
  SharedBytes pngData;
  // In image pixels, x from the image's left edge and y from its bottom edge.
  Vec2 hotSpot;
  // Width (x) and height (y) of the image in pixels.
  Vec2 pixelSize;

  // The validity test of an appearance: identifier and image not empty, hot spot finite, pixel
  // size finite and positive. A hot spot outside the image passes.
  bool isFinite() const noexcept;

  friend bool operator==(const CursorAppearance&, const CursorAppearance&) = default;

  // Every key required; "pngData" must be valid Base64.
  static CursorAppearance fromJson(const JsonNode& node);
};

// One sample of the system cursor.
struct CursorStateEvent {
  double timestamp = 0;
  // Same space as mouse event locations.
  Vec2 location;
  bool visible = true;
  CursorAppearance appearance;

  friend bool operator==(const CursorStateEvent&, const CursorStateEvent&) = default;

  static CursorStateEvent fromJson(const JsonNode& node);
};

void to_json(Json& json, const CursorAppearance& appearance);
void to_json(Json& json, const CursorStateEvent& event);

// The message of a "pngData" text that is not Base64.
inline constexpr const char* kInvalidBase64Message = "Encountered Data is not valid Base64.";

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CursorAppearance> {
  std::size_t operator()(const zividadaz::CursorAppearance& appearance) const noexcept {
    return zividadaz::Hasher()
        .add(std::string_view(appearance.identifier))
        .addHashable(appearance.pngData)
        .addHashable(appearance.hotSpot)
        .addHashable(appearance.pixelSize)
        .value();
  }
};

template <>
struct std::hash<zividadaz::CursorStateEvent> {
  std::size_t operator()(const zividadaz::CursorStateEvent& event) const noexcept {
    return zividadaz::Hasher()
        .add(event.timestamp)
        .addHashable(event.location)
        .add(event.visible)
        .addHashable(event.appearance)
        .value();
  }
};
