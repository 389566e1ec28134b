#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include "app/design/controls/StudioBadgeLook.h"
#include "app/design/controls/StudioButtonLook.h"
#include "app/design/controls/SurfaceChromeLook.h"

// QML's faces of the tone enumerations: QML enum keys must start upper case, so each C++ case
// has a capitalised twin with the same value. A number outside an enumeration (QML passes plain
// numbers) falls back to its first case.
namespace zividadaz::app::qml {

namespace StudioButtonTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { Primary, Secondary, Ghost, Destructive, Cool };
Q_ENUM_NS(Value)
}  // namespace StudioButtonTone

namespace StudioUtilityButtonTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { Subtle, Accent, Destructive };
Q_ENUM_NS(Value)
}  // namespace StudioUtilityButtonTone

namespace StudioBadgeTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { Neutral, Accent, Cool, Success, Warning, Danger };
Q_ENUM_NS(Value)
}  // namespace StudioBadgeTone

namespace SurfaceChrome {
Q_NAMESPACE
QML_ELEMENT
enum Value { Surface, Panel, Inset, Field };
Q_ENUM_NS(Value)
}  // namespace SurfaceChrome

static_assert(StudioButtonTone::Cool == static_cast<int>(app::StudioButtonTone::cool));
static_assert(StudioUtilityButtonTone::Destructive == static_cast<int>(app::StudioUtilityButtonTone::destructive));
static_assert(StudioBadgeTone::Danger == static_cast<int>(app::StudioBadgeTone::danger));
static_assert(SurfaceChrome::Field == static_cast<int>(app::SurfaceChrome::field));

template <class Enum, Enum kLast>
Enum enumFromQml(int value) {
  return value >= 0 && value <= static_cast<int>(kLast) ? static_cast<Enum>(value) : Enum{};
}

inline app::StudioButtonTone studioButtonTone(int value) {
  return enumFromQml<app::StudioButtonTone, app::StudioButtonTone::cool>(value);
}
inline app::StudioUtilityButtonTone studioUtilityButtonTone(int value) {
  return enumFromQml<app::StudioUtilityButtonTone, app::StudioUtilityButtonTone::destructive>(value);
}
inline app::StudioBadgeTone studioBadgeTone(int value) {
  return enumFromQml<app::StudioBadgeTone, app::StudioBadgeTone::danger>(value);
}

inline app::SurfaceChrome surfaceChrome(int value) {
  return enumFromQml<app::SurfaceChrome, app::SurfaceChrome::field>(value);
}

}  // namespace zividadaz::app::qml
