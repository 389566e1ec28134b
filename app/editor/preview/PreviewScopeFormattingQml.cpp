#include "app/editor/preview/PreviewScopeFormattingQml.h"

#include "app/editor/preview/PreviewScopeFormatting.h"

namespace zividadaz::app {

QString PreviewScopeFormattingQml::timecodeLabel(double seconds) {
  return QString::fromStdString(PreviewScopeFormatting::timecodeLabel(seconds));
}

QString PreviewScopeFormattingQml::durationSummary(double trimmedDuration, double totalDuration, bool isTrimActive) {
  return QString::fromStdString(PreviewScopeFormatting::durationSummary(trimmedDuration, totalDuration, isTrimActive));
}

QString PreviewScopeFormattingQml::compactDurationSummary(double trimmedDuration, double totalDuration,
                                                          bool isTrimActive) {
  return QString::fromStdString(
      PreviewScopeFormatting::compactDurationSummary(trimmedDuration, totalDuration, isTrimActive));
}

QString PreviewScopeFormattingQml::readout(double playhead, double trimmedDuration, double totalDuration,
                                           bool isTrimActive) {
  return QStringLiteral("TC ") + timecodeLabel(playhead) + QStringLiteral(" \u2022 ") +
         compactDurationSummary(trimmedDuration, totalDuration, isTrimActive);
}

QString PreviewScopeFormattingQml::projectName(const QString& packagePath) {
  return QString::fromStdString(PreviewScopeFormatting::projectName(packagePath.toStdString()));
}

}  // namespace zividadaz::app
