#include "app/editor/inspector/looks/TypingInspectorRows.h"

#include <cmath>

#include "app/editor/inspector/looks/TypingEdits.h"

namespace zividadaz::app {

TypingInspectorRows::TypingInspectorRows(QObject* parent)
    : InspectorModuleRows({&EditorSessionModel::typingStyleChanged}, parent) {
  using M = TypingEdits;
  using Format = InspectorValueFormat;
  burstGap_ = new InspectorStepperRow({"Burst gap", "Controls how aggressively keystrokes group together.", 0.08, 1.2,
                                       0.04, Format::seconds2, {}},
                                      writer(&M::setTypingBurstGap), this);
  hold_ = new InspectorStepperRow(
      {"Hold", "Longer holds keep shortcut chips readable in fast demos.", 0.1, 3.0, 0.1, Format::seconds1, {}},
      writer(&M::setTypingHoldDuration), this);
  fade_ = new InspectorStepperRow(
      {"Fade", "Tune how quickly chips disappear after they land.", 0.08, 1.4, 0.04, Format::seconds2, {}},
      writer(&M::setTypingFadeDuration), this);
  // The stepper moves whole steps from a whole count, so rounding only drops float noise.
  maxVisibleChips_ = new InspectorStepperRow(
      {"Max visible chips", "Cap simultaneous chips to keep the overlay legible.", 1, 16, 1, Format::whole, {}},
      [write = writer(&M::setTypingMaxVisibleChips)](double count) { write(static_cast<int>(std::lround(count))); },
      this);
}

void TypingInspectorRows::update(const EditorSessionModel& workspace) {
  const TypingStyle& style = workspace.typingStyle();
  setShowsNotice(!style.enabled);
  burstGap_->update(style.enabled, style.burstGapSeconds);
  hold_->update(style.enabled, style.holdDurationSeconds);
  fade_->update(style.enabled, style.fadeDurationSeconds);
  maxVisibleChips_->update(style.enabled, style.maxVisibleChips);
}

}  // namespace zividadaz::app
