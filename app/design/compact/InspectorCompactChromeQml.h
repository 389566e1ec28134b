#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

#include "app/design/controls/LookValues.h"

namespace zividadaz::app {

// QML's InspectorCompactChrome: the compact components' colour rules resolved for the appearance
// passed in (RivudadiRudozi.appearance), so bindings follow appearance changes. Tones are
// StudioBadgeTone numbers.
class InspectorCompactChromeQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(InspectorCompactChrome)
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static QColor accentColor(int tone, int appearance);
  Q_INVOKABLE static DiagonalFillValue chipBackground(bool selected, int appearance);
  Q_INVOKABLE static QColor chipBorderColor(bool selected, int tone, int appearance);
  Q_INVOKABLE static QColor chipForegroundColor(bool selected, int tone, int appearance);
  Q_INVOKABLE static QColor chipCheckMarkColor(int appearance);
  Q_INVOKABLE static DiagonalFillValue rowBackground(int appearance);
  Q_INVOKABLE static DiagonalFillValue disclosureBackground(int appearance);
  Q_INVOKABLE static DiagonalFillValue valueBadgeBackground(int appearance);
};

}  // namespace zividadaz::app
