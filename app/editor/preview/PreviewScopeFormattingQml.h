#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace zividadaz::app {

// QML's PreviewScopeFormatting: the preview's time and duration texts (see PreviewScopeFormatting).
class PreviewScopeFormattingQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(PreviewScopeFormatting)
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static QString timecodeLabel(double seconds);
  Q_INVOKABLE static QString durationSummary(double trimmedDuration, double totalDuration, bool isTrimActive);
  Q_INVOKABLE static QString compactDurationSummary(double trimmedDuration, double totalDuration, bool isTrimActive);
  // The transport bar's readout: "TC " + timecode + " • " + compact summary.
  Q_INVOKABLE static QString readout(double playhead, double trimmedDuration, double totalDuration,
                                     bool isTrimActive);
  Q_INVOKABLE static QString projectName(const QString& packagePath);
};

}  // namespace zividadaz::app
