#pragma once

#include <array>
#include <string>

#include "engine/support/values/EnumTable.h"
#include "engine/timeline/styles/BackgroundStyle.h"

namespace zividadaz::app {

// Where a background choice comes from.
enum class FramingBackgroundAssetSource { preset, wallpaper, discovered };

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::FramingBackgroundAssetSource> {
  using Source = zividadaz::app::FramingBackgroundAssetSource;
  static constexpr std::array cases{
      EnumCase<Source>{Source::preset, "preset"},
      EnumCase<Source>{Source::wallpaper, "wallpaper"},
      EnumCase<Source>{Source::discovered, "discovered"},
  };
};

namespace zividadaz::app {

// One background the framing module offers; `id` is unique within one list and is its identity.
struct FramingBackgroundAsset {
  std::string id;
  std::string title;
  std::string subtitle;
  BackgroundStyle style;
  FramingBackgroundAssetSource source = FramingBackgroundAssetSource::preset;

  friend bool operator==(const FramingBackgroundAsset&, const FramingBackgroundAsset&) = default;
};

}  // namespace zividadaz::app
