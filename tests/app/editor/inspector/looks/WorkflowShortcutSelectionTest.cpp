// Which one-click looks the project wears: every look, the fields each test ignores, and the
// strict tolerance of fractions against the exact match of whole numbers and colour texts.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/inspector/looks/WorkflowShortcutSelection.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace workflow_shortcut_selection_test {

using ID = EditorWorkflowShortcutID;

// Owns the values a `WorkflowLookStyles` refers to.
struct Styles {
  std::vector<ZoomSegment> zooms;
  CursorStyle cursor;
  TypingStyle typing;
  FramingStyle framing;
  WatermarkStyle watermark;
  CameraPiPStyle camera;
  MotionBlurStyle blur;

  std::set<ID> selected() const {
    std::set<ID> ids;
    for (int i = 0; i <= static_cast<int>(ID::blurCinematic); ++i) {
      const auto id = static_cast<ID>(i);
      if (WorkflowShortcutSelection::isSelected(id, {zooms, cursor, typing, framing, watermark, camera, blur})) {
        ids.insert(id);
      }
    }
    return ids;
  }
};

// Styles that wear no look of any module, so a case sees only what it sets.
Styles plain() {
  Styles s;
  s.cursor.sizeMultiplier = 2;
  s.typing.enabled = true;
  s.framing.background = BackgroundStyle::solid("#000000");
  s.watermark.enabled = true;
  s.watermark.kind = WatermarkKind::text;
  s.camera.enabled = true;
  s.camera.shape = CameraPiPShape::circle;
  s.camera.backgroundTreatment = CameraPiPBackgroundTreatment::none;
  s.blur.intensity = 0.6;
  s.zooms.push_back(ZoomSegment{});
  return s;
}

// The looks of `plain()` itself: the watermark is on in text mode and there is a segment.
const std::set<ID> kPlainLooks{ID::refreshZooms, ID::watermarkText, ID::watermarkSignature};

void balancedCursor(CursorStyle& c) {
  c = CursorStyle{};
  c.sizeMultiplier = 1.4;
  c.smoothing = CursorSmoothingPreset::medium;
  c.bodyStyle = CursorBodyStyle::pointer;
  c.shakeReduction = 0.35;
  c.glyphStabilizationSeconds = 0.18;
  c.clickHighlightStyle = ClickHighlightStyle::ring;
  c.clickHighlightDurationSeconds = 0.28;
  c.clickHighlightIntensity = 0.65;
  c.trailStyle = CursorTrailStyle::subtle;
  c.trailLengthSeconds = 0.45;
  c.trailIntensity = 0.55;
  c.endBehavior = CursorEndBehavior::natural;
}

void depthFrame(FramingStyle& f) {
  f.padding = 72;
  f.cornerRadius = 28;
  f.shadow.opacity = 0.32;
  f.shadow.blurRadius = 42;
  f.background = BackgroundStyle::gradient("#0d3b66", "#457b9d");
}

void showcaseTyping(TypingStyle& t) {
  t.enabled = true;
  t.burstGapSeconds = 0.2;
  t.holdDurationSeconds = 1.4;
  t.fadeDurationSeconds = 0.4;
  t.maxVisibleChips = 12;
}

TEST(WorkflowShortcutSelectionTest, EachCaseSelectsExactlyItsLooks) {
  struct Case {
    const char* name;
    std::function<void(Styles&)> change;
    std::set<ID> looks;  // besides `kPlainLooks`, unless `replacesPlain`
    bool replacesPlain = false;
  };
  const std::vector<Case> cases{
      {"no segments", [](Styles& s) { s.zooms.clear(); }, {ID::generateZooms, ID::watermarkText, ID::watermarkSignature}, true},
      {"one segment", [](Styles&) {}, {}},
      {"image watermark", [](Styles& s) { s.watermark.kind = WatermarkKind::image; },
       {ID::refreshZooms, ID::watermarkImage}, true},
      {"watermark off", [](Styles& s) { s.watermark.enabled = false; }, {ID::refreshZooms, ID::watermarkOff}, true},
      {"blur 0", [](Styles& s) { s.blur.intensity = 0; }, {ID::blurOff, ID::blurClean}},
      {"blur within tolerance", [](Styles& s) { s.blur.intensity = 0.18 + 0.00009; }, {ID::blurLight}},
      {"blur balanced", [](Styles& s) { s.blur.intensity = 0.32; }, {ID::blurBalanced}},
      {"blur cinematic", [](Styles& s) { s.blur.intensity = 0.5; }, {ID::blurCinematic}},
      {"blur just outside", [](Styles& s) { s.blur.intensity = 0.5 + 0.00011; }, {}},
      {"cursor balanced", [](Styles& s) { balancedCursor(s.cursor); }, {ID::cursorBalanced}},
      {"balanced, idle delay and glyph changed",
       [](Styles& s) {
         balancedCursor(s.cursor);
         s.cursor.idleHideAfterSeconds = 4;
         s.cursor.hideWhenIdle = false;
         s.cursor.glyphSelectionMode = CursorGlyphSelectionMode::manual;
         s.cursor.hideDuringZoomSegments = true;
       },
       {ID::cursorBalanced}},
      {"balanced with a touch body",
       [](Styles& s) {
         balancedCursor(s.cursor);
         s.cursor.bodyStyle = CursorBodyStyle::touch;
       },
       {}},
      {"size 1.41",
       [](Styles& s) {
         balancedCursor(s.cursor);
         s.cursor.sizeMultiplier = 1.41;
       },
       {}},
      {"size 1.4 plus a hair (exact)",
       [](Styles& s) {
         balancedCursor(s.cursor);
         s.cursor.sizeMultiplier = 1.4 + 0.00001;
       },
       {}},
      {"shake .35 + .00009",
       [](Styles& s) {
         balancedCursor(s.cursor);
         s.cursor.shakeReduction = 0.35 + 0.00009;
       },
       {ID::cursorBalanced}},
      {"shake .35 + .00011",
       [](Styles& s) {
         balancedCursor(s.cursor);
         s.cursor.shakeReduction = 0.35 + 0.00011;
       },
       {}},
      {"balanced trail shortened",
       [](Styles& s) {
         balancedCursor(s.cursor);
         s.cursor.trailLengthSeconds = 0.6;
       },
       {}},
      {"quiet ignores the trail's numbers",
       [](Styles& s) {
         s.cursor = CursorStyle{};
         s.cursor.sizeMultiplier = 1.15;
         s.cursor.smoothing = CursorSmoothingPreset::low;
         s.cursor.shakeReduction = 0.4;
         s.cursor.glyphStabilizationSeconds = 0.12;
         s.cursor.clickHighlightDurationSeconds = 0.18;
         s.cursor.clickHighlightIntensity = 0.35;
         s.cursor.trailStyle = CursorTrailStyle::none;
         s.cursor.trailLengthSeconds = 1.1;
       },
       {ID::cursorQuiet}},
      {"spotlight",
       [](Styles& s) {
         s.cursor = CursorStyle{};
         s.cursor.sizeMultiplier = 1.8;
         s.cursor.shakeReduction = 0.25;
         s.cursor.glyphStabilizationSeconds = 0.12;
         s.cursor.clickHighlightStyle = ClickHighlightStyle::halo;
         s.cursor.clickHighlightDurationSeconds = 0.36;
         s.cursor.clickHighlightIntensity = 0.9;
         s.cursor.trailStyle = CursorTrailStyle::dynamic;
         s.cursor.trailLengthSeconds = 0.55;
         s.cursor.trailIntensity = 0.75;
         s.cursor.endBehavior = CursorEndBehavior::stop;
       },
       {ID::cursorSpotlight}},
      {"typing off", [](Styles& s) { s.typing.enabled = false; }, {ID::typingOff}},
      {"typing showcase", [](Styles& s) { showcaseTyping(s.typing); }, {ID::typingShowcase}},
      {"typing showcase with 11 chips",
       [](Styles& s) {
         showcaseTyping(s.typing);
         s.typing.maxVisibleChips = 11;
       },
       {}},
      {"typing balanced, key pop changed",
       [](Styles& s) {
         s.typing = {true, 0.32, 1.0, 0.28, 0.5, 8};
       },
       {ID::typingBalanced}},
      {"framing depth", [](Styles& s) { depthFrame(s.framing); }, {ID::framingDepth}},
      {"framing depth, offsets moved",
       [](Styles& s) {
         depthFrame(s.framing);
         s.framing.shadow.offsetX = 9;
       },
       {ID::framingDepth}},
      {"framingDepth upper-case hex",
       [](Styles& s) {
         depthFrame(s.framing);
         s.framing.background = BackgroundStyle::gradient("#0D3B66", "#457B9D");
       },
       {}},
      {"depth numbers on a wallpaper",
       [](Styles& s) {
         depthFrame(s.framing);
         s.framing.background = BackgroundStyle::wallpaper(BuiltInWallpaperStyle::aurora);
       },
       {}},
      {"flat frame",
       [](Styles& s) { s.framing = {20, 14, {0, 0, 0, 0}, BackgroundStyle::solid("#111827")}; },
       {ID::framingMinimal}},
      {"flat frame with a trace of shadow (exact)",
       [](Styles& s) { s.framing = {20, 14, {0.00001, 0, 0, 0}, BackgroundStyle::solid("#111827")}; },
       {}},
      {"studio frame",
       [](Styles& s) { s.framing = {48, 24, {0.2, 24, 0, 6}, BackgroundStyle::gradient("#111827", "#334155")}; },
       {ID::framingStudio}},
      {"camera off", [](Styles& s) { s.camera.enabled = false; }, {ID::cameraOff}},
      {"camera presenter, moved and resized",
       [](Styles& s) {
         s.camera.shape = CameraPiPShape::roundedRect;
         s.camera.backgroundTreatment = CameraPiPBackgroundTreatment::plate;
         s.camera.anchor = CameraPiPAnchor::topLeft;
         s.camera.widthFraction = 0.4;
       },
       {ID::cameraPresenter}},
      {"camera circle",
       [](Styles& s) { s.camera.backgroundTreatment = CameraPiPBackgroundTreatment::glow; },
       {ID::cameraCircle}},
      {"camera adaptive",
       [](Styles& s) {
         s.camera.shape = CameraPiPShape::roundedRect;
         s.camera.layoutMode = CameraPiPLayoutMode::focusAware;
         s.camera.backgroundTreatment = CameraPiPBackgroundTreatment::plate;
         s.camera.focusReactionStrength = 0.9;
       },
       {ID::cameraAdaptive}},
      {"adaptive layout with a weaker reaction",
       [](Styles& s) {
         s.camera.shape = CameraPiPShape::roundedRect;
         s.camera.layoutMode = CameraPiPLayoutMode::focusAware;
         s.camera.backgroundTreatment = CameraPiPBackgroundTreatment::plate;
         s.camera.focusReactionStrength = 0.7;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Styles styles = plain();
    c.change(styles);
    std::set<ID> expected = c.looks;
    if (!c.replacesPlain) expected.insert(kPlainLooks.begin(), kPlainLooks.end());
    EXPECT_EQ(styles.selected(), expected);
  }
}

// Every look, applied through the workspace as a user's tap does, is then shown as selected:
// the values the looks write and the values the chips test agree.
TEST(WorkflowShortcutSelectionTest, EveryAppliedLookIsSelectedAfterwards) {
  for (int i = 0; i <= static_cast<int>(ID::blurCinematic); ++i) {
    const auto id = static_cast<ID>(i);
    SCOPED_TRACE(i);
    zividadaz::testing::WorkspaceFixture fixture;
    EditsDocument edits;
    edits.timeline.framingTrack.style.background = BackgroundStyle::wallpaper(BuiltInWallpaperStyle::tide);
    const auto model = fixture.open(zividadaz::testing::eventsUntil(4), edits);
    // Zoom looks generate segments only from clicks; "refresh" is selected by one existing segment.
    if (id == ID::refreshZooms) {
      model->mutateTimeline([](TimelineModel& t) { t.zoomTrack.segments.push_back(ZoomSegment::make({})); },
                            EditorWorkspaceModel::PreviewRebuild::keep);
    }
    if (id != ID::generateZooms && id != ID::refreshZooms) model->applyWorkflowShortcut(id);
    const WorkflowLookStyles styles{model->zoomSegments(),   model->cursorStyle(),    model->typingStyle(),
                                    model->framingStyle(),   model->watermarkStyle(), model->cameraPiPStyle(),
                                    model->motionBlurStyle()};
    EXPECT_TRUE(WorkflowShortcutSelection::isSelected(id, styles));
  }
}

}  // namespace workflow_shortcut_selection_test
}  // namespace zividadaz::app
