#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include "engine/support/values/EnumTable.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The built-in wallpapers; how each looks belongs to the drawing side.
enum class BuiltInWallpaperStyle { aurora, ember, tide, graphite };

template <>
struct EnumTable<BuiltInWallpaperStyle> {
  using E = BuiltInWallpaperStyle;
  static constexpr std::array cases{EnumCase<E>{E::aurora, "aurora"}, EnumCase<E>{E::ember, "ember"},
                                    EnumCase<E>{E::tide, "tide"}, EnumCase<E>{E::graphite, "graphite"}};
};

// What fills the margin around the picture: one of four cases with their payloads. Strings are
// stored unchanged; the drawing side parses the "#RRGGBB" colours and resolves the image path
// (absolute when it begins with "/", else relative to the project folder).
struct BackgroundStyle {
  struct Solid {
    std::string colorHex;
    friend bool operator==(const Solid&, const Solid&) = default;
  };
  struct Gradient {
    std::string startHex;
    std::string endHex;
    friend bool operator==(const Gradient&, const Gradient&) = default;
  };
  struct Wallpaper {
    BuiltInWallpaperStyle id = BuiltInWallpaperStyle::aurora;
    friend bool operator==(const Wallpaper&, const Wallpaper&) = default;
  };
  struct Image {
    std::string path;
    friend bool operator==(const Image&, const Image&) = default;
  };

  // The alternatives are in case order: solid 0, gradient 1, wallpaper 2, image 3.
  std::variant<Solid, Gradient, Wallpaper, Image> value;

  static BackgroundStyle solid(std::string colorHex) { return {Solid{std::move(colorHex)}}; }
  static BackgroundStyle gradient(std::string startHex, std::string endHex) {
    return {Gradient{std::move(startHex), std::move(endHex)}};
  }
  static BackgroundStyle wallpaper(BuiltInWallpaperStyle id) { return {Wallpaper{id}}; }
  static BackgroundStyle image(std::string path) { return {Image{std::move(path)}}; }

  friend bool operator==(const BackgroundStyle&, const BackgroundStyle&) = default;

  // An object with exactly one of the members "solid", "gradient", "wallpaper" and "image"
  // (other members are ignored), holding the payload under its field names. None or several
  // fail with a type mismatch "Invalid number of keys found, expected one.".
  static BackgroundStyle fromJson(const JsonNode& node);
};

void to_json(Json& json, const BackgroundStyle& background);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::BackgroundStyle> {
  std::size_t operator()(const zividadaz::BackgroundStyle& background) const noexcept;
};
