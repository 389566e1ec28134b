// Which one-click looks the project wears, as the looks' table writes them: every look, the fields
// each test ignores, and the strict tolerance of fractions against the exact match of whole numbers
// and colour texts.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/inspector/looks/WorkflowLookTable.h"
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

// The styles wearing a look exactly as the looks' table writes it; the cases below move one field
// of them at a time.
CursorStyle wearing(const CursorLook& look) {
  CursorStyle c;
  c.sizeMultiplier = look.size;
  c.smoothing = look.smoothing;
  c.bodyStyle = CursorBodyStyle::pointer;
  c.shakeReduction = look.shakeReduction;
  c.glyphStabilizationSeconds = look.glyphStabilization;
  c.clickHighlightStyle = look.highlight;
  c.clickHighlightDurationSeconds = look.highlightDuration;
  c.clickHighlightIntensity = look.highlightIntensity;
  c.trailStyle = look.trail;
  c.trailLengthSeconds = look.trailLength.value_or(c.trailLengthSeconds);
  c.trailIntensity = look.trailIntensity.value_or(c.trailIntensity);
  c.endBehavior = look.endBehavior;
  return c;
}

TypingStyle wearing(const TypingLook& look) {
  TypingStyle t;
  t.enabled = true;
  t.burstGapSeconds = look.burstGap;
  t.holdDurationSeconds = look.hold;
  t.fadeDurationSeconds = look.fade;
  t.maxVisibleChips = look.maxVisibleChips;
  return t;
}

FramingStyle wearing(const FramingLook& look) {
  FramingStyle f;
  f.padding = look.padding;
  f.cornerRadius = look.cornerRadius;
  f.shadow.opacity = look.shadowOpacity;
  f.shadow.blurRadius = look.shadowBlur;
  f.background = look.background;
  return f;
}

void wearCamera(CameraPiPStyle& c, ID id) {
  const CameraLook look = *WorkflowLookTable::camera(id);
  c.shape = look.shape;
  c.layoutMode = look.layout;
  c.backgroundTreatment = look.treatment;
  c.focusReactionStrength = look.reaction;
}

const CursorLook kBalanced = *WorkflowLookTable::cursor(ID::cursorBalanced);
const TypingLook kShowcase = *WorkflowLookTable::typing(ID::typingShowcase);
const FramingLook kDepth = *WorkflowLookTable::framing(ID::framingDepth);
double blurOf(ID id) { return *WorkflowLookTable::blurIntensity(id); }

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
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
      {"blur within tolerance", [](Styles& s) { s.blur.intensity = blurOf(ID::blurLight) + 0.00009; }, {ID::blurLight}},
      {"blur balanced", [](Styles& s) { s.blur.intensity = blurOf(ID::blurBalanced); }, {ID::blurBalanced}},
      {"blur cinematic", [](Styles& s) { s.blur.intensity = blurOf(ID::blurCinematic); }, {ID::blurCinematic}},
      {"blur just outside", [](Styles& s) { s.blur.intensity = blurOf(ID::blurCinematic) + 0.00011; }, {}},
      {"cursor balanced", [](Styles& s) { s.cursor = wearing(kBalanced); }, {ID::cursorBalanced}},
      {"balanced, idle delay and glyph changed",
       [](Styles& s) {
         s.cursor = wearing(kBalanced);
         s.cursor.idleHideAfterSeconds = 4;
         s.cursor.hideWhenIdle = false;
         s.cursor.glyphSelectionMode = CursorGlyphSelectionMode::manual;
         s.cursor.hideDuringZoomSegments = true;
       },
       {ID::cursorBalanced}},
      {"balanced with a touch body",
       [](Styles& s) {
         s.cursor = wearing(kBalanced);
         s.cursor.bodyStyle = CursorBodyStyle::touch;
       },
       {}},
      {"size 0.01 larger",
       [](Styles& s) {
         s.cursor = wearing(kBalanced);
         s.cursor.sizeMultiplier = kBalanced.size + 0.01;
       },
       {}},
      {"size plus a hair (exact)",
       [](Styles& s) {
         s.cursor = wearing(kBalanced);
         s.cursor.sizeMultiplier = kBalanced.size + 0.00001;
       },
       {}},
      {"shake + .00009",
       [](Styles& s) {
         s.cursor = wearing(kBalanced);
         s.cursor.shakeReduction = kBalanced.shakeReduction + 0.00009;
       },
       {ID::cursorBalanced}},
      {"shake + .00011",
       [](Styles& s) {
         s.cursor = wearing(kBalanced);
         s.cursor.shakeReduction = kBalanced.shakeReduction + 0.00011;
       },
       {}},
      {"balanced trail lengthened",
       [](Styles& s) {
         s.cursor = wearing(kBalanced);
         s.cursor.trailLengthSeconds = *kBalanced.trailLength + 0.15;
       },
       {}},
      {"quiet ignores the trail's numbers",
       [](Styles& s) {
         s.cursor = wearing(*WorkflowLookTable::cursor(ID::cursorQuiet));
         s.cursor.trailLengthSeconds = 1.1;
       },
       {ID::cursorQuiet}},
      {"spotlight", [](Styles& s) { s.cursor = wearing(*WorkflowLookTable::cursor(ID::cursorSpotlight)); },
       {ID::cursorSpotlight}},
      {"typing off", [](Styles& s) { s.typing.enabled = false; }, {ID::typingOff}},
      {"typing showcase", [](Styles& s) { s.typing = wearing(kShowcase); }, {ID::typingShowcase}},
      {"typing showcase with a chip less",
       [](Styles& s) {
         s.typing = wearing(kShowcase);
         s.typing.maxVisibleChips = kShowcase.maxVisibleChips - 1;
       },
       {}},
      {"typing balanced, key pop changed",
       [](Styles& s) {
         s.typing = wearing(*WorkflowLookTable::typing(ID::typingBalanced));
         s.typing.keyPopDurationSeconds = 0.5;
       },
       {ID::typingBalanced}},
      {"framing depth", [](Styles& s) { s.framing = wearing(kDepth); }, {ID::framingDepth}},
      {"framing depth, offsets moved",
       [](Styles& s) {
         s.framing = wearing(kDepth);
         s.framing.shadow.offsetX = 9;
       },
       {ID::framingDepth}},
      {"framing depth upper-case hex",
       [](Styles& s) {
         s.framing = wearing(kDepth);
         const auto& gradient = std::get<BackgroundStyle::Gradient>(kDepth.background.value);
         s.framing.background = BackgroundStyle::gradient(upperCase(gradient.startHex), upperCase(gradient.endHex));
       },
       {}},
      {"depth numbers on a wallpaper",
       [](Styles& s) {
         s.framing = wearing(kDepth);
         s.framing.background = BackgroundStyle::wallpaper(BuiltInWallpaperStyle::aurora);
       },
       {}},
      {"flat frame", [](Styles& s) { s.framing = wearing(*WorkflowLookTable::framing(ID::framingMinimal)); },
       {ID::framingMinimal}},
      {"flat frame with a trace of shadow (exact)",
       [](Styles& s) {
         s.framing = wearing(*WorkflowLookTable::framing(ID::framingMinimal));
         s.framing.shadow.opacity = 0.00001;
       },
       {}},
      {"studio frame, shadow moved down",
       [](Styles& s) {
         s.framing = wearing(*WorkflowLookTable::framing(ID::framingStudio));
         s.framing.shadow.offsetY = 6;
       },
       {ID::framingStudio}},
      {"camera off", [](Styles& s) { s.camera.enabled = false; }, {ID::cameraOff}},
      {"camera presenter, moved and resized",
       [](Styles& s) {
         wearCamera(s.camera, ID::cameraPresenter);
         s.camera.anchor = CameraPiPAnchor::topLeft;
         s.camera.widthFraction = 0.4;
       },
       {ID::cameraPresenter}},
      {"camera circle", [](Styles& s) { wearCamera(s.camera, ID::cameraCircle); }, {ID::cameraCircle}},
      {"camera adaptive", [](Styles& s) { wearCamera(s.camera, ID::cameraAdaptive); }, {ID::cameraAdaptive}},
      {"adaptive layout with a weaker reaction",
       [](Styles& s) {
         wearCamera(s.camera, ID::cameraAdaptive);
         s.camera.focusReactionStrength -= 0.2;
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
