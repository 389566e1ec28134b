#pragma once

#include <array>

#include "app/editor/inspector/InspectorChoiceRow.h"
#include "app/editor/inspector/InspectorModuleRows.h"
#include "app/editor/inspector/InspectorStepperRow.h"
#include "app/editor/inspector/InspectorToggleRow.h"

namespace zividadaz::app {

// The Cursor module's rows over the workspace's cursor style. A project whose screen movie shows
// the system cursor (`cursorExcluded` false) keeps that cursor: the module then shows the native
// cursor notice, disables the idle switch and leaves out the rows that only shape the drawn
// cursor (body, the glyph group, the idle pair), whatever the stored style says. The flag is read
// from the workspace at every update.
class CursorInspectorRows : public zividadaz::app::InspectorModuleRows {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::InspectorToggleRow* hideWhenIdle MEMBER hideWhenIdle_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* clickHighlight MEMBER clickHighlight_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* trail MEMBER trail_ CONSTANT)
  // The advanced group, in its order.
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* size MEMBER size_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* body MEMBER body_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* smoothing MEMBER smoothing_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* shakeCleanup MEMBER shakeCleanup_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* typeHold MEMBER typeHold_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* cursorType MEMBER cursorType_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* manualGlyph MEMBER manualGlyph_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorToggleRow* hideDuringFocus MEMBER hideDuringFocus_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* endBehavior MEMBER endBehavior_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* loopWindow MEMBER loopWindow_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* idleDelay MEMBER idleDelay_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* fadeDuration MEMBER fadeDuration_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* highlightDuration MEMBER highlightDuration_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* highlightIntensity MEMBER highlightIntensity_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* trailLength MEMBER trailLength_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* trailIntensity MEMBER trailIntensity_ CONSTANT)

 public:
  // The sixteen glyphs in the order the "Manual glyph" chips offer them (not the declaration
  // order: the two straight resize glyphs come after zoom out).
  static const std::array<CursorGlyphKind, 16>& manualChoices();
  static std::string glyphLabel(CursorGlyphKind glyph);

  explicit CursorInspectorRows(QObject* parent = nullptr);

  InspectorToggleRow* hideWhenIdleRow() const { return hideWhenIdle_; }
  InspectorChoiceRow* clickHighlightRow() const { return clickHighlight_; }
  InspectorChoiceRow* trailRow() const { return trail_; }
  InspectorStepperRow* sizeRow() const { return size_; }
  InspectorChoiceRow* bodyRow() const { return body_; }
  InspectorChoiceRow* smoothingRow() const { return smoothing_; }
  InspectorStepperRow* shakeCleanupRow() const { return shakeCleanup_; }
  InspectorStepperRow* typeHoldRow() const { return typeHold_; }
  InspectorChoiceRow* cursorTypeRow() const { return cursorType_; }
  InspectorChoiceRow* manualGlyphRow() const { return manualGlyph_; }
  InspectorToggleRow* hideDuringFocusRow() const { return hideDuringFocus_; }
  InspectorChoiceRow* endBehaviorRow() const { return endBehavior_; }
  InspectorStepperRow* loopWindowRow() const { return loopWindow_; }
  InspectorStepperRow* idleDelayRow() const { return idleDelay_; }
  InspectorStepperRow* fadeDurationRow() const { return fadeDuration_; }
  InspectorStepperRow* highlightDurationRow() const { return highlightDuration_; }
  InspectorStepperRow* highlightIntensityRow() const { return highlightIntensity_; }
  InspectorStepperRow* trailLengthRow() const { return trailLength_; }
  InspectorStepperRow* trailIntensityRow() const { return trailIntensity_; }

 protected:
  void update(const EditorSessionModel& workspace) override;

 private:
  InspectorToggleRow* hideWhenIdle_;
  InspectorChoiceRow* clickHighlight_;
  InspectorChoiceRow* trail_;
  InspectorStepperRow* size_;
  InspectorChoiceRow* body_;
  InspectorChoiceRow* smoothing_;
  InspectorStepperRow* shakeCleanup_;
  InspectorStepperRow* typeHold_;
  InspectorChoiceRow* cursorType_;
  InspectorChoiceRow* manualGlyph_;
  InspectorToggleRow* hideDuringFocus_;
  InspectorChoiceRow* endBehavior_;
  InspectorStepperRow* loopWindow_;
  InspectorStepperRow* idleDelay_;
  InspectorStepperRow* fadeDuration_;
  InspectorStepperRow* highlightDuration_;
  InspectorStepperRow* highlightIntensity_;
  InspectorStepperRow* trailLength_;
  InspectorStepperRow* trailIntensity_;
};

}  // namespace zividadaz::app
