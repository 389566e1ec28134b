#include "app/editor/inspector/looks/CursorInspectorRows.h"

#include "app/editor/inspector/looks/CursorEdits.h"

namespace zividadaz::app {
namespace {

using Format = InspectorValueFormat;
using Glyph = CursorGlyphKind;

std::string capitalized(auto value) { return capitalizedRawValue(rawValue(value)); }

}  // namespace

const std::array<CursorGlyphKind, 16>& CursorInspectorRows::manualChoices() {
  static constexpr std::array<Glyph, 16> kChoices{
      Glyph::arrow,          Glyph::pointingHand,     Glyph::crosshair,          Glyph::iBeam,
      Glyph::openHand,       Glyph::closedHand,       Glyph::contextualMenu,     Glyph::alias,
      Glyph::copy,           Glyph::notAllowed,       Glyph::zoomIn,             Glyph::zoomOut,
      Glyph::resizeHorizontal, Glyph::resizeVertical, Glyph::resizeDiagonalNWSE, Glyph::resizeDiagonalNESW};
  return kChoices;
}

std::string CursorInspectorRows::glyphLabel(CursorGlyphKind glyph) {
  switch (glyph) {
    case Glyph::arrow: return "Arrow";
    case Glyph::pointingHand: return "Pointing Hand";
    case Glyph::crosshair: return "Crosshair";
    case Glyph::iBeam: return "I-Beam";
    case Glyph::openHand: return "Open Hand";
    case Glyph::closedHand: return "Closed Hand";
    case Glyph::resizeHorizontal: return "Resize Horizontal";
    case Glyph::resizeVertical: return "Resize Vertical";
    case Glyph::contextualMenu: return "Context Menu";
    case Glyph::alias: return "Alias";
    case Glyph::copy: return "Copy";
    case Glyph::notAllowed: return "Not Allowed";
    case Glyph::zoomIn: return "Zoom In";
    case Glyph::zoomOut: return "Zoom Out";
    case Glyph::resizeDiagonalNWSE: return "Resize Diagonal NW-SE";
    case Glyph::resizeDiagonalNESW: return "Resize Diagonal NE-SW";
  }
  return {};
}

CursorInspectorRows::CursorInspectorRows(QObject* parent)
    : InspectorModuleRows({&EditorSessionModel::cursorStyleChanged, &EditorSessionModel::packageURLChanged},
                          parent) {
  using M = CursorEdits;
  const auto stepper = [this](InspectorStepperRow::Definition definition, InspectorStepperRow::Write write) {
    return new InspectorStepperRow(std::move(definition), std::move(write), this);
  };
  hideWhenIdle_ = new InspectorToggleRow(
      "Hide cursor when idle", "Keep this visible when the cursor should quietly exit between interactions.",
      writer(&M::setCursorHideWhenIdle), this);
  clickHighlight_ = InspectorChoiceRow::make<ClickHighlightStyle>(
      "Click highlight", allCases<ClickHighlightStyle>(), capitalized<ClickHighlightStyle>,
      writer(&M::setCursorClickHighlight), this);
  trail_ = InspectorChoiceRow::make<CursorTrailStyle>("Cursor trail", allCases<CursorTrailStyle>(),
                                                      capitalized<CursorTrailStyle>, writer(&M::setCursorTrailStyle),
                                                      this);
  size_ = stepper({"Size", "Scale the cursor without bloating the default UI.", 1.0, 2.5, 0.1, Format::multiplier1,
                   {{"Native", 1.0}, {"Focus", 1.4}, {"Large", 1.8}, {"Stage", 2.2}}},
                  writer(&M::setCursorSizeMultiplier));
  body_ = InspectorChoiceRow::make<CursorBodyStyle>(
      "Body", allCases<CursorBodyStyle>(),
      [](CursorBodyStyle style) { return std::string(style == CursorBodyStyle::pointer ? "Pointer" : "Touch"); },
      writer(&M::setCursorBodyStyle), this);
  smoothing_ = InspectorChoiceRow::make<CursorSmoothingPreset>("Smoothing", allCases<CursorSmoothingPreset>(),
                                                                capitalized<CursorSmoothingPreset>,
                                                                writer(&M::setCursorSmoothing), this);
  shakeCleanup_ = stepper({"Shake cleanup", "Reduce micro-jitter before it starts reading as shaky intent.", 0, 1,
                           0.05, Format::percent, {{"Off", 0}, {"Balanced", 0.35}, {"Steady", 0.65}}},
                          writer(&M::setCursorShakeReduction));
  typeHold_ = stepper({"Type hold", "Hold recent cursor types a beat longer so they do not flicker back to arrow.", 0,
                       0.8, 0.04, Format::seconds2, {}},
                      writer(&M::setCursorGlyphStabilization));
  cursorType_ = InspectorChoiceRow::make<CursorGlyphSelectionMode>(
      "Cursor type", allCases<CursorGlyphSelectionMode>(),
      [](CursorGlyphSelectionMode mode) {
        return std::string(mode == CursorGlyphSelectionMode::automatic ? "Auto" : "Manual");
      },
      writer(&M::setCursorGlyphSelectionMode), this);
  manualGlyph_ = InspectorChoiceRow::make<CursorGlyphKind>("Manual glyph", manualChoices(), glyphLabel,
                                                           writer(&M::setCursorSelectedGlyph), this);
  hideDuringFocus_ = new InspectorToggleRow(
      "Hide during focus sections", "Let zoom sections take over without the synthetic cursor sitting on top.",
      writer(&M::setCursorHideDuringZoomSegments), this);
  endBehavior_ = InspectorChoiceRow::make<CursorEndBehavior>(
      "End behavior", allCases<CursorEndBehavior>(),
      [](CursorEndBehavior behavior) {
        switch (behavior) {
          case CursorEndBehavior::natural: return std::string("Natural");
          case CursorEndBehavior::stop: return std::string("Stop");
          case CursorEndBehavior::loopTail: break;
        }
        return std::string("Loop");
      },
      writer(&M::setCursorEndBehavior), this);
  loopWindow_ = stepper({"Loop window", "Replay the recent tail instead of letting the cursor simply stop.", 0.12, 1.2,
                         0.04, Format::seconds2, {}},
                        writer(&M::setCursorEndLoopDuration));
  idleDelay_ = stepper({"Idle delay", "How long the cursor waits before it begins hiding.", 0.2, 4.0, 0.1,
                        Format::seconds1, {}},
                       writer(&M::setCursorIdleHideAfter));
  fadeDuration_ = stepper({"Fade duration", "Soften the exit instead of snapping the cursor away.", 0.05, 1.0, 0.05,
                           Format::seconds2, {}},
                          writer(&M::setCursorIdleFadeDuration));
  highlightDuration_ = stepper({"Highlight duration", "Shorter highlights keep clicks legible without lingering.",
                                0.08, 1.2, 0.04, Format::seconds2, {}},
                               writer(&M::setCursorClickHighlightDuration));
  highlightIntensity_ = stepper({"Highlight intensity", "Raise this only when dense motion needs more emphasis.", 0,
                                 1, 0.05, Format::percent, {}},
                                writer(&M::setCursorClickHighlightIntensity));
  trailLength_ = stepper({"Trail length", "Longer trails add style but reduce positional precision.", 0.1, 1.2, 0.05,
                          Format::seconds2, {}},
                         writer(&M::setCursorTrailLength));
  trailIntensity_ = stepper({"Trail intensity", "Keep this moderate unless the motion still feels hard to follow.",
                             0, 1, 0.05, Format::percent, {}},
                            writer(&M::setCursorTrailIntensity));
}

void CursorInspectorRows::update(const EditorSessionModel& workspace) {
  const CursorStyle& style = workspace.cursorStyle();
  const bool excluded = workspace.cursorExcluded();
  setShowsNotice(!excluded);
  hideWhenIdle_->update(true, style.hideWhenIdle, !excluded);
  clickHighlight_->update(true, style.clickHighlightStyle);
  trail_->update(true, style.trailStyle);

  const bool manual = style.glyphSelectionMode == CursorGlyphSelectionMode::manual;
  const bool idlePair = excluded && style.hideWhenIdle;
  const bool highlightPair = style.clickHighlightStyle != ClickHighlightStyle::none;
  const bool trailPair = style.trailStyle != CursorTrailStyle::none;
  size_->update(true, style.sizeMultiplier);
  body_->update(excluded, style.bodyStyle);
  smoothing_->update(true, style.smoothing);
  shakeCleanup_->update(true, style.shakeReduction);
  typeHold_->update(true, style.glyphStabilizationSeconds);
  cursorType_->update(excluded, style.glyphSelectionMode);
  manualGlyph_->update(excluded && manual, style.selectedGlyph);
  hideDuringFocus_->update(excluded, style.hideDuringZoomSegments, false);
  endBehavior_->update(true, style.endBehavior);
  loopWindow_->update(style.endBehavior == CursorEndBehavior::loopTail, style.endLoopDurationSeconds);
  idleDelay_->update(idlePair, style.idleHideAfterSeconds);
  fadeDuration_->update(idlePair, style.idleFadeDurationSeconds);
  highlightDuration_->update(highlightPair, style.clickHighlightDurationSeconds);
  highlightIntensity_->update(highlightPair, style.clickHighlightIntensity);
  trailLength_->update(trailPair, style.trailLengthSeconds);
  trailIntensity_->update(trailPair, style.trailIntensity);
}

}  // namespace zividadaz::app
