#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/capture/model/RecordingTarget.h"
#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz::app {

// One capturable source: a display or window listed by the catalog, or an armed area built by
// the launcher. Rectangles are in global screen points (origin at the bottom-left corner of the
// primary display, y upwards). Never written to a file.
struct CaptureSourceOption {
  enum class Kind { display, window, area };

  // "display:<n>" or "window:<n>"; area options carry their own.
  std::string id;
  Kind kind = Kind::display;
  std::string title;
  std::string subtitle;
  RecordingTarget target;
  std::optional<Rect2D> captureBounds;
  std::optional<std::string> applicationName;
  std::optional<std::string> bundleIdentifier;
  // The process that owns a window, when it says (_NET_WM_PID): with it, the sound server tells
  // that application's sound apart even where its names differ.
  std::optional<std::int32_t> processIdentifier{};

  // The title alone when there is no subtitle, else "title (subtitle)".
  std::string pickerLabel() const { return subtitle.empty() ? title : title + " (" + subtitle + ")"; }

  friend bool operator==(const CaptureSourceOption&, const CaptureSourceOption&) = default;
};

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::CaptureSourceOption::Kind> {
  using K = app::CaptureSourceOption::Kind;
  static constexpr std::array cases{EnumCase<K>{K::display, "display"}, EnumCase<K>{K::window, "window"},
                                    EnumCase<K>{K::area, "area"}};
};

template <>
struct std::hash<zividadaz::app::CaptureSourceOption> {
  std::size_t operator()(const zividadaz::app::CaptureSourceOption& option) const noexcept;
};
