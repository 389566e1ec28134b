// The inspector's shared rows as the modules use them: the module header, the toggle row (its
// subtitle, the dimmed disabled state), the text-field row (typing kept while focused, one undo
// step per editing session), the choice chips and the one-click look chips over a workspace.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QAccessible>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include "app/editor/inspector/looks/MotionBlurEdits.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/SignalRecorder.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace inspector_rows_view_test {

using zividadaz::app::testing::blendOver;
using zividadaz::app::testing::clickCentre;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::typeText;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::undoSteps;
using zividadaz::testing::WorkspaceFixture;

constexpr const char* kImports = "import QtQuick.Controls\nimport Zividadaz.Editor";

// `content` in a window beside an open workspace, reachable as `testWorkspace`.
struct RowScene {
  explicit RowScene(const QString& content, EditsDocument edits = {}, QSize size = {420, 360})
      : model(fixture.open(eventsUntil(4), std::move(edits))) {
    scene = std::make_unique<QmlScene>(content, size, QString::fromLatin1(kImports), [this](QQmlEngine& engine) {
      engine.rootContext()->setContextProperty("testWorkspace", model.get());
    });
  }
  QQuickItem* item(const char* name) const { return scene->item(QString::fromLatin1(name)); }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  std::unique_ptr<QmlScene> scene;
};

TEST(InspectorRowsViewTest, TheModuleHeaderNamesTheModuleInTheAccentTone) {
  QmlScene scene("InspectorModuleHeader { objectName: \"header\"; width: 300; title: \"Cursor\";"
                 " subtitle: \"Tune pointer rendering.\" }",
                 {420, 200}, QString::fromLatin1(kImports));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* header = scene.item("header");
  EXPECT_EQ(findDescendant(header, "eyebrow")->property("text").toString(), QStringLiteral("MODULE"));
  EXPECT_EQ(findDescendant(header, "title")->property("text").toString(), QStringLiteral("Cursor"));
  EXPECT_EQ(findDescendant(header, "subtitle")->property("text").toString(), QStringLiteral("Tune pointer rendering."));
  EXPECT_FALSE(findDescendant(header, "badge")->isVisible());
}

TEST(InspectorRowsViewTest, AToggleRowShowsItsSubtitleOnlyWhenGivenAndADisabledOneIsDimAndDeaf) {
  QmlScene scene(R"(
Column {
  width: 360
  spacing: 8
  property int flips: 0
  property bool lastFlip: false
  CompactToggleRow { objectName: "plain"; title: "Lighter preview" }
  CompactToggleRow { objectName: "empty"; title: "Lighter preview"; subtitle: "" }
  CompactToggleRow { objectName: "full"; title: "Lighter preview"; subtitle: "Render at reduced resolution."
                     onToggled: on => { parent.flips += 1; parent.lastFlip = on } }
  CompactToggleRow { objectName: "dim"; title: "Lighter preview"; subtitle: "Render at reduced resolution."
                     disabled: true; onToggled: parent.flips += 100 }
}
)",
                 {420, 300}, QString::fromLatin1(kImports));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  for (const char* name : {"plain", "empty"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(findDescendant(scene.item(name), "subtitle")->isVisible());
    EXPECT_GE(scene.item(name)->height(), 28 + 12);
  }
  EXPECT_TRUE(findDescendant(scene.item("full"), "subtitle")->isVisible());
  EXPECT_GT(scene.item("full")->height(), scene.item("plain")->height());
  EXPECT_DOUBLE_EQ(scene.item("full")->opacity(), 1);
  EXPECT_DOUBLE_EQ(scene.item("dim")->opacity(), 0.55);

  // The dimmed row's card is the lit one's at 0.55 over the backdrop.
  const QImage image = scene.grab();
  const double ratio = scene.window()->effectiveDevicePixelRatio();
  const auto cardPoint = [&](const char* name) {
    QQuickItem* row = scene.item(name);
    return row->mapToScene(QPointF(row->width() * 0.45, row->height() - 3));
  };
  const QColor lit = pixelAt(image, cardPoint("full"), ratio);
  QColor faded = lit;
  faded.setAlphaF(0.55);
  EXPECT_TRUE(closeTo(pixelAt(image, cardPoint("dim"), ratio), blendOver(faded, QColor(QmlScene::kBackdrop)), 3));

  QObject* column = scene.item("full")->parentItem();
  clickCentre(scene.window(), findDescendant(scene.item("dim"), "switch"));
  EXPECT_EQ(column->property("flips").toInt(), 0);
  clickCentre(scene.window(), findDescendant(scene.item("full"), "switch"));
  EXPECT_EQ(column->property("flips").toInt(), 1);
  EXPECT_TRUE(column->property("lastFlip").toBool());
  // Nobody stored the flip: the switch shows the row's value again.
  EXPECT_FALSE(findDescendant(scene.item("full"), "switch")->property("checked").toBool());
}

// The text rows of the watermark, annotation and audio modules write a trimming setter on every
// keystroke. The field keeps what is typed while focused, and one focus is one undo step.
TEST(InspectorRowsViewTest, TypingKeepsTheFieldsTextAndOneFocusIsOneUndoStep) {
  RowScene s(R"(
CompactTextFieldRow {
  objectName: "row"
  width: 300
  title: "Text"
  placeholder: "Zividadaz"
  text: watermarkText
  workspace: testWorkspace
  onEdited: text => watermark.editField(text)
  // What the module would bind: the model's stored text.
  property string watermarkText: ""
  WatermarkInspectorPresenter { id: watermark; workspace: testWorkspace }
}
TextField { objectName: "other"; y: 100; width: 200 }
)");
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(s.scene->window()));
  QQuickItem* row = s.item("row");
  QQuickItem* field = findDescendant(row, "field");
  const std::string original = s.model->watermarkStyle().text;
  row->setProperty("watermarkText", QString::fromStdString(original));
  EXPECT_EQ(field->property("text").toString(), QString::fromStdString(original));
  // The user clears the field and types a name: all inside one editing session.
  field->forceActiveFocus();
  QTest::keyClick(s.scene->window(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(s.scene->window(), Qt::Key_Backspace);
  // The module's binding to the stored text, kept up to date as a module's would be.
  QObject::connect(s.model.get(), &EditorWorkspaceModel::watermarkStyleChanged, row, [&] {
    row->setProperty("watermarkText", QString::fromStdString(s.model->watermarkStyle().text));
  });
  EXPECT_EQ(findDescendant(row, "caption")->property("text").toString(), QStringLiteral("Text"));
  EXPECT_EQ(field->property("placeholderText").toString(), QStringLiteral("Zividadaz"));

  typeText(s.scene->window(), QStringLiteral("Acme "));
  // Stored trimmed at once, yet the blank stays in the field.
  EXPECT_EQ(s.model->watermarkStyle().text, "Acme");
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("Acme "));
  typeText(s.scene->window(), QStringLiteral("Corp"));
  EXPECT_EQ(s.model->watermarkStyle().text, "Acme Corp");
  QTest::keyClick(s.scene->window(), Qt::Key_Tab);
  ASSERT_FALSE(field->hasActiveFocus());
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("Acme Corp"));
  EXPECT_EQ(undoSteps(*s.model), 1);

  // A second session: the field shows the stored (trimmed) text once it loses focus.
  field->forceActiveFocus();
  typeText(s.scene->window(), QStringLiteral(" Ltd  "));
  s.item("other")->forceActiveFocus();
  EXPECT_EQ(s.model->watermarkStyle().text, "Acme Corp Ltd");
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("Acme Corp Ltd"));
  EXPECT_EQ(undoSteps(*s.model), 2);

  s.model->undo();
  EXPECT_EQ(s.model->watermarkStyle().text, "Acme Corp");
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("Acme Corp"));
  s.model->undo();
  EXPECT_EQ(s.model->watermarkStyle().text, original);
  EXPECT_FALSE(s.model->canUndo());
}

TEST(InspectorRowsViewTest, ARowRemovedWhileEditingEndsItsSession) {
  RowScene s(R"(
Loader {
  objectName: "loader"
  width: 300
  sourceComponent: Component {
    CompactTextFieldRow {
      title: "Text"
      workspace: testWorkspace
      onEdited: text => watermark.editField(text)
      WatermarkInspectorPresenter { id: watermark; workspace: testWorkspace }
    }
  }
}
)");
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(s.scene->window()));
  QQuickItem* loader = s.item("loader");
  findDescendant(loader, "field")->forceActiveFocus();
  typeText(s.scene->window(), QStringLiteral("Logo"));
  // The module switches away while the field still has focus.
  loader->setProperty("active", false);
  QCoreApplication::processEvents();
  // Later edits are steps of their own again.
  MotionBlurEdits(*s.model).setMotionBlurIntensity(0.3);
  MotionBlurEdits(*s.model).setMotionBlurIntensity(0.4);
  EXPECT_EQ(undoSteps(*s.model), 3);
}

TEST(InspectorRowsViewTest, AChipTappedWhileTypingIsAStepOfItsOwn) {
  RowScene s(R"(
Column {
  width: 360
  spacing: 10
  WatermarkInspectorPresenter { id: watermark; workspace: testWorkspace }
  MotionBlurInspectorRows { id: blurRows; workspace: testWorkspace }
  CompactTextFieldRow {
    objectName: "row"
    title: "Text"
    workspace: testWorkspace
    onEdited: text => watermark.editField(text)
  }
  CompactChoiceChips {
    objectName: "blur"
    options: [{ key: "light", label: "Light" }, { key: "strong", label: "Strong" }]
    onChosen: key => blurRows.intensity.edit(key === "light" ? 0.61 : 0.3)
  }
  WorkflowShortcutChips { objectName: "looks"; workspace: testWorkspace; moduleName: "Typing" }
}
)");
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(s.scene->window()));
  QQuickItem* field = findDescendant(s.item("row"), "field");
  field->forceActiveFocus();
  typeText(s.scene->window(), QStringLiteral("Acme"));
  clickCentre(s.scene->window(), findDescendant(s.item("blur"), "choice light"));
  EXPECT_FALSE(field->hasActiveFocus());
  EXPECT_EQ(undoSteps(*s.model), 2);

  field->forceActiveFocus();
  typeText(s.scene->window(), QStringLiteral(" Co"));
  clickCentre(s.scene->window(), findDescendant(s.item("blur"), "choice strong"));
  EXPECT_EQ(undoSteps(*s.model), 4);

  // A look chip ends the session the same way.
  field->forceActiveFocus();
  clickCentre(s.scene->window(), findDescendant(s.item("looks"), "look Showcase"));
  EXPECT_FALSE(field->hasActiveFocus());
  EXPECT_EQ(s.model->typingStyle().maxVisibleChips, 12);
}

TEST(InspectorRowsViewTest, ChoiceChipsMarkTheSelectedKeyAndReportEveryTap) {
  QmlScene scene(R"(
Column {
  width: 300
  spacing: 10
  property var taps: []
  CompactChoiceChips {
    objectName: "titled"
    title: "Anchor"
    options: [{ key: "topLeft", label: "Top Left" }, { key: "bottomRight", label: "Bottom Right" },
              { key: "center", label: "Center" }, { key: "topRight", label: "Top Right" }]
    selectedKey: "bottomRight"
    onChosen: key => parent.taps = parent.taps.concat([key])
  }
  CompactChoiceChips {
    objectName: "bare"
    options: [{ key: "fixed", label: "Fixed" }]
    selectedKey: "none of them"
  }
}
)",
                 {420, 300}, QString::fromLatin1(kImports));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* titled = scene.item("titled");
  EXPECT_TRUE(findDescendant(titled, "caption")->isVisible());
  QQuickItem* selected = findDescendant(titled, "choice bottomRight");
  EXPECT_TRUE(selected->property("isSelected").toBool());
  EXPECT_FALSE(findDescendant(titled, "choice topLeft")->property("isSelected").toBool());
  EXPECT_EQ(selected->property("title").toString(), QStringLiteral("Bottom Right"));
  // Three columns of 78 to 124 points fit 300, but at 96 points they would cut "Bottom Right"
  // ("Bottom Rig…"): two wider columns, and the third chip starts a second row.
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return titled->property("widestChip").toDouble() > 96; }));
  QQuickItem* third = findDescendant(titled, "choice center");
  QQuickItem* fourth = findDescendant(titled, "choice topRight");
  EXPECT_EQ(third->x(), 0);
  EXPECT_GT(third->y(), selected->y());
  EXPECT_EQ(fourth->y(), third->y());
  EXPECT_EQ(selected->width(), fourth->width());
  scene.grab();
  EXPECT_FALSE(findDescendant(selected, "title")->property("truncated").toBool());

  clickCentre(scene.window(), selected);
  clickCentre(scene.window(), findDescendant(titled, "choice center"));
  EXPECT_EQ(titled->parentItem()->property("taps").toStringList(),
            (QStringList{QStringLiteral("bottomRight"), QStringLiteral("center")}));

  // Without a title the chips start at the top; a key no option has selects nothing.
  QQuickItem* bare = scene.item("bare");
  EXPECT_FALSE(findDescendant(bare, "caption")->isVisible());
  EXPECT_EQ(findDescendant(bare, "choiceGrid")->y(), 0);
  EXPECT_FALSE(findDescendant(bare, "choice fixed")->property("isSelected").toBool());
}

// Where the columns would cut a title, the grid takes fewer, wider ones: every title shows whole.
// A title longer than the whole grid is still readable whole: in the chip's hint and in its hover
// help. A title that fits gets neither.
TEST(InspectorRowsViewTest, AChoiceChipWithACutTitleGivesItWholeAsHintAndHelp) {
  QmlScene scene(R"(
CompactChoiceChips {
  objectName: "glyphs"
  width: 260
  options: [{ key: "nwse", label: "Resize Diagonal NW-SE" }, { key: "nesw", label: "Resize Diagonal NE-SW" },
            { key: "arrow", label: "Arrow" }]
}
)",
                 {300, 200}, QString::fromLatin1(kImports));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  ASSERT_TRUE(
      zividadaz::app::testing::waitFor([&] { return scene.item("glyphs")->property("widestChip").toDouble() > 0; }));
  scene.grab();
  for (const char* key : {"nwse", "nesw", "arrow"}) {
    SCOPED_TRACE(key);
    QQuickItem* chip = findDescendant(scene.item("glyphs"), QStringLiteral("choice ") + QLatin1String(key));
    EXPECT_FALSE(findDescendant(chip, "title")->property("truncated").toBool());
  }

  // Narrower than its widest chip: cut whatever the columns.
  scene.item("glyphs")->setWidth(110);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  scene.grab();
  for (const char* key : {"nwse", "nesw"}) {
    SCOPED_TRACE(key);
    QQuickItem* chip = findDescendant(scene.item("glyphs"), QStringLiteral("choice ") + QLatin1String(key));
    ASSERT_TRUE(findDescendant(chip, "title")->property("truncated").toBool());
    const QString full = chip->property("title").toString();
    EXPECT_EQ(chip->property("accessibleDescription").toString(), full);
    QQuickItem* help = findDescendant(chip, "fullTitleHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->property("active").toBool());
  }
  QQuickItem* plain = findDescendant(scene.item("glyphs"), "choice arrow");
  EXPECT_FALSE(findDescendant(plain, "title")->property("truncated").toBool());
  EXPECT_EQ(plain->property("accessibleDescription").toString(), QString());
  EXPECT_FALSE(findDescendant(plain, "fullTitleHelp")->property("active").toBool());
}

// A narrow grid of looks takes fewer, wider columns rather than cut a title; a look chip whose
// title is cut even so (a grid narrower than the chip) keeps the title whole in its spoken name
// and its hover help; a wide card shares its width among its few looks, and then no title is cut.
TEST(InspectorRowsViewTest, LookChipsWithCutTitlesGiveThemWholeAndAWideGridSharesItsWidth) {
  RowScene s(R"(
WorkflowShortcutChips { objectName: "camera"; width: 170; workspace: testWorkspace; moduleName: "Camera PiP" }
)",
             {}, {1200, 300});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickItem* grid = s.item("camera");
  ASSERT_EQ(grid->property("count").toInt(), 4);
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return grid->property("widestChip").toDouble() > 0; }));
  s.scene->grab();
  const auto chips = [&] {
    std::vector<QQuickItem*> found;
    for (QQuickItem* child : grid->childItems()) {
      if (child->objectName().startsWith(QStringLiteral("look "))) found.push_back(child);
    }
    return found;
  };
  for (QQuickItem* chip : chips()) {
    SCOPED_TRACE(chip->objectName().toStdString());
    EXPECT_FALSE(findDescendant(chip, "title")->property("truncated").toBool());
  }

  grid->setWidth(80);
  s.scene->grab();
  int cut = 0;
  for (QQuickItem* chip : chips()) {
    SCOPED_TRACE(chip->objectName().toStdString());
    const QString full = chip->property("title").toString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Name), full);
    const bool truncated = findDescendant(chip, "title")->property("truncated").toBool();
    EXPECT_EQ(findDescendant(chip, "fullTitleHelp")->property("active").toBool(), truncated);
    if (!truncated) continue;
    ++cut;
    QObject* help = nullptr;
    for (QObject* child : findDescendant(chip, "fullTitleHelp")->findChildren<QObject*>()) {
      if (child->metaObject()->indexOfProperty("controller") >= 0) help = child;
    }
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->property("text").toString(), full);
  }
  EXPECT_GT(cut, 0);

  grid->setWidth(1150);
  s.scene->grab();
  for (QQuickItem* chip : chips()) {
    SCOPED_TRACE(chip->objectName().toStdString());
    EXPECT_DOUBLE_EQ(chip->width(), (1150 - 3 * 6) / 4.0);
    EXPECT_FALSE(findDescendant(chip, "title")->property("truncated").toBool());
    EXPECT_FALSE(findDescendant(chip, "fullTitleHelp")->property("active").toBool());
  }
}

TEST(InspectorRowsViewTest, LookChipsApplyTheirLookAndFollowTheStyles) {
  RowScene s(R"(
Column {
  width: 360
  WorkflowShortcutChips { objectName: "cursor"; workspace: testWorkspace; moduleName: "Cursor" }
  WorkflowShortcutChips { objectName: "zoom"; workspace: testWorkspace; moduleName: "Zoom" }
  WorkflowShortcutChips { objectName: "crop"; workspace: testWorkspace; moduleName: "Crop" }
}
)");
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickItem* cursor = s.item("cursor");
  ASSERT_EQ(cursor->property("count").toInt(), 3);
  QQuickItem* balanced = findDescendant(cursor, "look Balanced");
  ASSERT_NE(balanced, nullptr);
  EXPECT_EQ(balanced->property("accessibilityHint").toString(), QStringLiteral("Good default for tutorials."));
  EXPECT_FALSE(balanced->property("isSelected").toBool());

  clickCentre(s.scene->window(), balanced);
  EXPECT_EQ(s.model->cursorStyle().sizeMultiplier, 1.4);
  EXPECT_TRUE(balanced->property("isSelected").toBool());
  EXPECT_FALSE(findDescendant(cursor, "look Quiet")->property("isSelected").toBool());

  // A tap on the selected look applies it again.
  zividadaz::testing::SignalRecorder recorder(*s.model);
  clickCentre(s.scene->window(), balanced);
  EXPECT_GT(recorder.count("cursorStyleChanged"), 0);

  // Any change of the styles moves the mark, here a single control.
  s.model->setCursorSizeMultiplier(1.8);
  EXPECT_FALSE(balanced->property("isSelected").toBool());

  // The zoom module's guide swaps its look once a segment exists; a module without looks is empty.
  QQuickItem* zoom = s.item("zoom");
  EXPECT_NE(findDescendant(zoom, "look Generate zooms"), nullptr);
  s.model->mutateTimeline([](TimelineModel& t) { t.zoomTrack.segments.push_back(ZoomSegment::make({})); },
                          EditorWorkspaceModel::PreviewRebuild::keep);
  EXPECT_EQ(findDescendant(zoom, "look Generate zooms"), nullptr);
  QQuickItem* refresh = findDescendant(zoom, "look Refresh auto-zoom");
  ASSERT_NE(refresh, nullptr);
  EXPECT_TRUE(refresh->property("isSelected").toBool());
  EXPECT_EQ(s.item("crop")->property("count").toInt(), 0);
  EXPECT_EQ(s.item("crop")->height(), 0);
}

}  // namespace inspector_rows_view_test
}  // namespace zividadaz::app
