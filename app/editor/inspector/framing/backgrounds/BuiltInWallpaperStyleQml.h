#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include "app/design/controls/DesignEnums.h"
#include "engine/timeline/styles/BackgroundStyle.h"

// QML's face of the built-in wallpapers, capitalised as QML wants; the same numbers as the C++
// cases. A number outside the enumeration falls back to the first wallpaper.
namespace zividadaz::app::qml {

namespace BuiltInWallpaperStyle {
Q_NAMESPACE
QML_ELEMENT
enum Value { Aurora, Ember, Tide, Graphite };
Q_ENUM_NS(Value)
}  // namespace BuiltInWallpaperStyle

static_assert(BuiltInWallpaperStyle::Graphite == static_cast<int>(zividadaz::BuiltInWallpaperStyle::graphite));

inline zividadaz::BuiltInWallpaperStyle builtInWallpaperStyle(int value) {
  return enumFromQml<zividadaz::BuiltInWallpaperStyle, zividadaz::BuiltInWallpaperStyle::graphite>(value);
}

}  // namespace zividadaz::app::qml
