// The look modules (Cursor, Typing, Motion Blur, Camera PiP) in a window: which rows they show
// for a project, the tones of their notices and the selected look chip probed pixel by pixel, and
// clicks that each make one undo step. Each state's picture is also written to
// screenshots/editor-inspector/ under the working folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

#include "app/design/compact/InspectorCompactChrome.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/InspectorRowsFixture.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace look_inspector_view_test {

using zividadaz::app::testing::blendOver;
using zividadaz::app::testing::clickCentre;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::QmlScene;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;

constexpr const char* kImports = "import Zividadaz.Editor";
constexpr int kWidth = 332;

// One module view over a project of `edits`, as the inspector column builds it, with the view
// state's group flags as given.
struct ModuleScene {
  ModuleScene(const char* module, const EditsDocument& edits, bool cursorExcluded = true, bool expanded = true) {
    fixture.cursorExcluded = cursorExcluded;
    model = fixture.open(eventsUntil(4), edits);
    state.setWorkspace(model.get());
    for (const char* flag : {"isCursorAdvancedExpanded", "isTypingAdvancedExpanded", "isMotionBlurAdvancedExpanded",
                             "isCameraAdvancedExpanded"}) {
      state.setProperty(flag, expanded);
    }
    const QString content = QStringLiteral(R"(
%1 {
  objectName: "module"; x: 10; y: 10; width: %2
  workspace: testWorkspace; viewState: testViewState; reduceMotion: true
  moduleDescription: "One sentence about the module."
}
)")
                                .arg(QLatin1String(module))
                                .arg(kWidth - 20);
    scene = std::make_unique<QmlScene>(content, QSize(kWidth, 1500), QString::fromLatin1(kImports),
                                       [this](QQmlEngine& engine) {
                                         engine.rootContext()->setContextProperty("testWorkspace", model.get());
                                         engine.rootContext()->setContextProperty("testViewState", &state);
                                       });
  }

  QQuickItem* item(const char* name) const { return scene->item(QString::fromUtf8(name)); }
  // The item `name` inside the row titled `row`.
  QQuickItem* inside(const char* row, const char* name) const {
    QQuickItem* container = item(row);
    return container == nullptr ? nullptr : findDescendant(container, QString::fromUtf8(name));
  }
  bool shown(const char* name) const {
    QQuickItem* found = item(name);
    return found != nullptr && found->isVisible();
  }
  void click(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    // The column places its children on the next polish.
    ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return target->isVisible() && target->width() > 0; }));
    clickCentre(scene->window(), target);
  }
  void shoot(const char* name) {
    QDir().mkpath(QStringLiteral("screenshots/editor-inspector"));
    scene->grab().save(QStringLiteral("screenshots/editor-inspector/%1.png").arg(QString::fromLatin1(name)));
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  EditorViewState state;
  std::unique_ptr<QmlScene> scene;
};

QColor qColor(HexColor colour) { return QColor(colour.red, colour.green, colour.blue, qRound(colour.alpha * 255)); }

QColor toneColor(StudioBadgeTone tone) {
  return qColor(InspectorCompactChrome::accentColor(tone).resolve(RivudadiRudozi::shared().resolvedAppearance()));
}

// A notice row's symbol tile is its tone at 0.12 over the row; the row's own fill is read just
// right of the tile.
void expectTileTone(ModuleScene& s, const char* notice, StudioBadgeTone tone, StudioBadgeTone other) {
  QQuickItem* tile = s.inside(notice, "iconTile");
  ASSERT_NE(tile, nullptr);
  ASSERT_TRUE(tile->isVisible());
  const QImage picture = s.scene->grab();
  const double dpr = s.scene->window()->effectiveDevicePixelRatio();
  const QPointF inTile = tile->mapToScene(QPointF(3, tile->height() / 2));
  const QPointF beside = tile->mapToScene(QPointF(tile->width() + 3, tile->height() / 2));
  const QColor row = pixelAt(picture, beside, dpr);
  const auto tinted = [&](StudioBadgeTone t) {
    QColor colour = toneColor(t);
    colour.setAlphaF(colour.alphaF() * 0.12);
    return blendOver(colour, row);
  };
  EXPECT_TRUE(closeTo(pixelAt(picture, inTile, dpr), tinted(tone), 3)) << pixelAt(picture, inTile, dpr).name().toStdString();
  EXPECT_FALSE(closeTo(pixelAt(picture, inTile, dpr), tinted(other), 1));
}

// A selected chip is filled between the selected gradient's two stops; an unselected one is not.
bool filledAsSelected(ModuleScene& s, QQuickItem* chip) {
  const QImage picture = s.scene->grab();
  const double dpr = s.scene->window()->effectiveDevicePixelRatio();
  const QColor pixel = pixelAt(picture, chip->mapToScene(QPointF(5, chip->height() / 2)), dpr);
  const Appearance appearance = RivudadiRudozi::shared().resolvedAppearance();
  const DiagonalFill fill = InspectorCompactChrome::chipBackground(ChipSelection::selected);
  const QColor backdrop(QString::fromLatin1(QmlScene::kBackdrop));
  const QColor first = blendOver(qColor(fill.first.resolve(appearance)), backdrop);
  const QColor second = blendOver(qColor(fill.second.resolve(appearance)), backdrop);
  const auto between = [](int value, int a, int b) { return value >= std::min(a, b) - 4 && value <= std::max(a, b) + 4; };
  return between(pixel.red(), first.red(), second.red()) && between(pixel.green(), first.green(), second.green()) &&
         between(pixel.blue(), first.blue(), second.blue());
}

EditsDocument cursorEdits() {
  EditsDocument edits;
  CursorStyle& style = edits.timeline.cursorTrack.style;
  style.hideWhenIdle = true;
  style.glyphSelectionMode = CursorGlyphSelectionMode::manual;
  style.clickHighlightStyle = ClickHighlightStyle::ring;
  return edits;
}

TEST(LookInspectorViewTest, TheCursorModuleWithholdsTheDrawnCursorRowsForANativeCursor) {
  {
    ModuleScene s("CursorInspector", cursorEdits(), /*cursorExcluded=*/true);
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    EXPECT_FALSE(s.shown("nativeCursorNotice"));
    EXPECT_EQ(s.item("nativeCursorNotice"), nullptr);  // not even built while hidden
    for (const char* row : {"Body", "Cursor type", "Manual glyph", "Hide during focus sections", "Idle delay",
                            "Fade duration"}) {
      SCOPED_TRACE(row);
      EXPECT_TRUE(s.shown(row));
    }
    EXPECT_TRUE(s.inside("Hide cursor when idle", "switch")->isEnabled());
    EXPECT_EQ(s.inside("Size", "valueBadge")->property("value").toString(), QStringLiteral("1.4x"));
    s.shoot("cursor-excluded");
  }
  ModuleScene s("CursorInspector", cursorEdits(), /*cursorExcluded=*/false);
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  EXPECT_TRUE(s.shown("nativeCursorNotice"));
  for (const char* row : {"Body", "Cursor type", "Manual glyph", "Hide during focus sections", "Idle delay",
                          "Fade duration"}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(s.shown(row));
  }
  QQuickItem* idle = s.item("Hide cursor when idle");
  EXPECT_TRUE(s.inside("Hide cursor when idle", "switch")->property("checked").toBool());
  EXPECT_DOUBLE_EQ(idle->opacity(), 0.55);
  // The dimmed switch ignores a click.
  s.click(s.inside("Hide cursor when idle", "switch"));
  EXPECT_TRUE(s.model->cursorStyle().hideWhenIdle);
  EXPECT_FALSE(s.model->canUndo());
  EXPECT_TRUE(s.inside("Hide cursor when idle", "switch")->property("checked").toBool());
  expectTileTone(s, "nativeCursorNotice", StudioBadgeTone::warning, StudioBadgeTone::neutral);
  s.shoot("cursor-native");
}

TEST(LookInspectorViewTest, TheTypingGroupSwapsItsSteppersForTheOffNotice) {
  EditsDocument edits;
  edits.timeline.typingTrack.style.enabled = true;
  edits.timeline.typingTrack.style.burstGapSeconds = 0.42;
  ModuleScene s("TypingInspector", edits);
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  EXPECT_TRUE(s.shown("Burst gap"));
  EXPECT_FALSE(s.shown("typingOffNotice"));
  EXPECT_EQ(s.inside("Burst gap", "valueBadge")->property("value").toString(), QStringLiteral("0.42s"));
  s.shoot("typing-on");

  s.click(s.item("look Off"));
  EXPECT_FALSE(s.model->typingStyle().enabled);
  EXPECT_FALSE(s.shown("Burst gap"));
  EXPECT_TRUE(s.shown("typingOffNotice"));
  expectTileTone(s, "typingOffNotice", StudioBadgeTone::neutral, StudioBadgeTone::warning);
  s.shoot("typing-off");
}

TEST(LookInspectorViewTest, TheMotionBlurModuleMarksTheLookItsIntensityMatches) {
  EditsDocument edits;
  edits.timeline.motionBlurStyle.intensity = 0.32;
  ModuleScene s("MotionBlurInspector", edits);
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("look Balanced") != nullptr; }));
  EXPECT_TRUE(filledAsSelected(s, s.item("look Balanced")));
  EXPECT_FALSE(filledAsSelected(s, s.item("look Light")));
  EXPECT_EQ(s.inside("Intensity", "valueBadge")->property("value").toString(), QStringLiteral("0.32"));
  s.shoot("motion-blur");
}

TEST(LookInspectorViewTest, TheCameraGroupComesBackAsItWasLeft) {
  EditsDocument edits;
  edits.timeline.cameraPiPTrack.style.enabled = true;
  ModuleScene s("CameraPiPInspector", edits);
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  EXPECT_TRUE(s.shown("advanced"));
  EXPECT_FALSE(s.shown("cameraOffNotice"));
  EXPECT_FALSE(s.shown("Focus reaction"));
  EXPECT_EQ(s.inside("Shape", "choice roundedRect")->property("title").toString(), QStringLiteral("Roundedrect"));
  s.shoot("camera-on");

  s.click(s.item("look Off"));
  EXPECT_FALSE(s.shown("advanced"));
  EXPECT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("advanced") == nullptr; }));  // the group goes
  EXPECT_TRUE(s.shown("cameraOffNotice"));
  s.shoot("camera-off");
  s.click(s.item("look Circle"));
  EXPECT_TRUE(s.shown("advanced"));
  EXPECT_TRUE(s.item("advanced")->property("expanded").toBool());
  EXPECT_TRUE(s.shown("Shape"));
}

TEST(LookInspectorViewTest, EachClickIsOneUndoStepAndASelectedChipAgainNone) {
  struct Case {
    const char* module;
    const char* row;  // empty: the target is found by name alone
    const char* target;
  };
  EditsDocument edits = cursorEdits();
  edits.timeline.typingTrack.style.enabled = true;
  edits.timeline.cameraPiPTrack.style.enabled = true;
  edits.timeline.motionBlurStyle.intensity = 0.2;
  for (const Case& c : {Case{"CursorInspector", "Click highlight", "choice halo"},
                        Case{"TypingInspector", "Burst gap", "increase"},
                        Case{"MotionBlurInspector", "Intensity", "increase"},
                        Case{"CameraPiPInspector", "Shape", "choice circle"}}) {
    SCOPED_TRACE(c.module);
    ModuleScene s(c.module, edits);
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    s.click(s.inside(c.row, c.target));
    EXPECT_EQ(zividadaz::testing::undoSteps(*s.model), 1);
  }
  // The selected chip again: the setter runs (the style is published again), no step is recorded.
  ModuleScene s("CameraPiPInspector", edits);
  QSignalSpy published(s.model.get(), &EditorWorkspaceModel::cameraPiPStyleChanged);
  s.click(s.inside("Shape", "choice roundedRect"));
  EXPECT_EQ(published.count(), 1);
  EXPECT_FALSE(s.model->canUndo());
}

// A choice chip pressed with Space writes its case and keeps the keyboard focus, still the same
// item, now selected, so the next Tab goes on to the chip after it, not to the window's top.
TEST(LookInspectorViewTest, SpaceOnAChoiceChipKeepsTheFocusOnThatChip) {
  struct Case {
    const char* module;
    const char* row;
    const char* chip;
  };
  EditsDocument edits = cursorEdits();
  edits.timeline.cameraPiPTrack.style.enabled = true;
  for (const Case& c : {Case{"CursorInspector", "Click highlight", "choice halo"},
                        Case{"CameraPiPInspector", "Shape", "choice circle"},
                        Case{"CameraPiPInspector", "Corner", "choice topLeft"}}) {
    SCOPED_TRACE(std::string(c.module) + " " + c.row);
    ModuleScene s(c.module, edits);
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    ASSERT_TRUE(zividadaz::app::testing::activateWindow(s.scene->window()));
    // Guarded: a chip made again leaves it empty rather than dangling.
    const QPointer<QQuickItem> chip = s.inside(c.row, c.chip);
    ASSERT_NE(chip, nullptr);
    ASSERT_FALSE(chip->property("isSelected").toBool());
    chip->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem* next = chip->nextItemInFocusChain(true);
    QTest::keyClick(s.scene->window(), Qt::Key_Space);
    EXPECT_EQ(zividadaz::testing::undoSteps(*s.model), 1);
    ASSERT_TRUE(chip && s.inside(c.row, c.chip) == chip) << "the chip was made again";
    EXPECT_EQ(s.scene->window()->activeFocusItem(), chip.data());
    EXPECT_TRUE(chip->property("isSelected").toBool());
    QTest::keyClick(s.scene->window(), Qt::Key_Tab);
    EXPECT_EQ(s.scene->window()->activeFocusItem(), next);
  }
}

}  // namespace look_inspector_view_test
}  // namespace zividadaz::app
