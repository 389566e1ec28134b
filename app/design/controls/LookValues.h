#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

#include "app/design/color/DesignColor.h"
#include "app/design/controls/StudioBadgeLook.h"
#include "app/design/controls/StudioButtonLook.h"
#include "app/design/controls/SurfaceChromeLook.h"

// The looks of the design rules resolved for one appearance, as QML value types. QML binds to
// them; the rules themselves stay in the Qt-free look functions.
namespace zividadaz::app {

class StudioButtonLookValue {
  Q_GADGET
  QML_VALUE_TYPE(studioButtonLook)
  Q_PROPERTY(QColor fillFirst MEMBER fillFirst)
  Q_PROPERTY(QColor fillSecond MEMBER fillSecond)
  Q_PROPERTY(QColor border MEMBER border)
  Q_PROPERTY(QColor highlight MEMBER highlight)
  Q_PROPERTY(QColor foreground MEMBER foreground)
  Q_PROPERTY(QColor shadow MEMBER shadow)
  Q_PROPERTY(double shadowRadius MEMBER shadowRadius)
  Q_PROPERTY(double shadowOffsetY MEMBER shadowOffsetY)
  Q_PROPERTY(double scale MEMBER scale)
  Q_PROPERTY(double opacity MEMBER opacity)

 public:
  StudioButtonLookValue() = default;
  StudioButtonLookValue(const StudioButtonLook& look, Appearance appearance);

  QColor fillFirst;
  QColor fillSecond;
  QColor border;
  QColor highlight;
  QColor foreground;
  QColor shadow;
  double shadowRadius = 0;
  double shadowOffsetY = 0;
  double scale = 1;
  double opacity = 1;
};

class StudioUtilityButtonLookValue {
  Q_GADGET
  QML_VALUE_TYPE(studioUtilityButtonLook)
  Q_PROPERTY(QColor fillFirst MEMBER fillFirst)
  Q_PROPERTY(QColor fillSecond MEMBER fillSecond)
  Q_PROPERTY(QColor border MEMBER border)
  Q_PROPERTY(QColor foreground MEMBER foreground)
  Q_PROPERTY(double scale MEMBER scale)
  Q_PROPERTY(double opacity MEMBER opacity)

 public:
  StudioUtilityButtonLookValue() = default;
  StudioUtilityButtonLookValue(const StudioUtilityButtonLook& look, Appearance appearance);

  QColor fillFirst;
  QColor fillSecond;
  QColor border;
  QColor foreground;
  double scale = 1;
  double opacity = 1;
};

class StudioBadgeLookValue {
  Q_GADGET
  QML_VALUE_TYPE(studioBadgeLook)
  Q_PROPERTY(double spacing MEMBER spacing)
  Q_PROPERTY(double dotSize MEMBER dotSize)
  Q_PROPERTY(double fontSize MEMBER fontSize)
  Q_PROPERTY(double horizontalPadding MEMBER horizontalPadding)
  Q_PROPERTY(double verticalPadding MEMBER verticalPadding)
  Q_PROPERTY(QColor tint MEMBER tint)
  Q_PROPERTY(QColor text MEMBER text)
  Q_PROPERTY(QColor fillFirst MEMBER fillFirst)
  Q_PROPERTY(QColor fillSecond MEMBER fillSecond)
  Q_PROPERTY(QColor border MEMBER border)

 public:
  StudioBadgeLookValue() = default;
  StudioBadgeLookValue(const StudioBadgeLook& look, Appearance appearance);

  double spacing = 0;
  double dotSize = 0;
  double fontSize = 0;
  double horizontalPadding = 0;
  double verticalPadding = 0;
  QColor tint;
  QColor text;
  QColor fillFirst;
  QColor fillSecond;
  QColor border;
};

class DiagonalFillValue {
  Q_GADGET
  QML_VALUE_TYPE(diagonalFill)
  Q_PROPERTY(QColor first MEMBER first)
  Q_PROPERTY(QColor second MEMBER second)

 public:
  DiagonalFillValue() = default;
  DiagonalFillValue(const DiagonalFill& fill, Appearance appearance);

  QColor first;
  QColor second;
};

// `fillMiddle` is an invalid colour when the fill has two stops.
class SurfaceChromeLookValue {
  Q_GADGET
  QML_VALUE_TYPE(surfaceChromeLook)
  Q_PROPERTY(QColor fillFirst MEMBER fillFirst)
  Q_PROPERTY(QColor fillMiddle MEMBER fillMiddle)
  Q_PROPERTY(QColor fillSecond MEMBER fillSecond)
  Q_PROPERTY(QColor border MEMBER border)
  Q_PROPERTY(QColor highlight MEMBER highlight)
  Q_PROPERTY(double highlightWidth MEMBER highlightWidth)
  Q_PROPERTY(QColor shadow MEMBER shadow)
  Q_PROPERTY(double shadowRadius MEMBER shadowRadius)
  Q_PROPERTY(double shadowOffsetY MEMBER shadowOffsetY)
  Q_PROPERTY(double horizontalPadding MEMBER horizontalPadding)
  Q_PROPERTY(double verticalPadding MEMBER verticalPadding)

 public:
  SurfaceChromeLookValue() = default;
  SurfaceChromeLookValue(const SurfaceChromeLook& look, Appearance appearance);

  QColor fillFirst;
  QColor fillMiddle;
  QColor fillSecond;
  QColor border;
  QColor highlight;
  double highlightWidth = 0;
  QColor shadow;
  double shadowRadius = 0;
  double shadowOffsetY = 0;
  double horizontalPadding = 0;
  double verticalPadding = 0;
};

}  // namespace zividadaz::app
