// The inspector column inside the editor view: the picker's two layouts and its order, selecting
// a module through the workspace (once, without an undo step), the module view built only for
// the selected module with the inputs the modules declare, the fallback of unknown names and
// missing files, the utilities popover and the brand-kit manager sheet. The module views are
// stand-ins written by the test. Pictures go to screenshots/editor-inspector/.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QQuickWindow>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/design/compact/InspectorCompactChrome.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/editor/inspector/looks/MotionBlurEdits.h"
#include "app/editor/inspector/looks/TypingEdits.h"
#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/inspector/InspectorTrackCatalog.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/SignalRecorder.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/ProjectFixtures.h"

namespace zividadaz::app {
namespace inspector_section_view_test {

using zividadaz::app::testing::clickCentre;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::typeText;
using zividadaz::app::testing::waitFor;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;

constexpr const char* kImports = "import QtQuick.Controls\nimport Zividadaz\nimport Zividadaz.Editor";

// The view as its creator builds it, and a selected chip of the picker's size for comparison.
const char* kViewContent = R"(
EditorWorkspaceView {
  id: view
  objectName: "view"
  width: parent.width
  reduceMotion: true
  workspace: testWorkspace
  shortcutManager: testShortcuts
  canExport: true
  isExporting: false
  isBusy: false
  isPreviewMaximized: false
  isPreviewUndocked: false
}
InspectorCompactChip {
  objectName: "referenceChip"
  y: parent.height - height - 4
  x: 4
  title: "Zoom"
  icon: "timeline.selection"
  tone: StudioBadgeTone.Accent
  isSelected: true
  action: () => {}
}
)";

// A module view as the module helpers write them: the declared inputs, the shared header, and
// a block of colour `blockHeight` points high.
std::string stubModule(std::string_view name, int blockHeight = 40) {
  return "import QtQuick\nimport Zividadaz.Editor\nColumn {\n"
         "  required property EditorWorkspaceModel workspace\n"
         "  required property EditorViewState viewState\n"
         "  required property string moduleDescription\n"
         "  required property bool reduceMotion\n"
         "  id: module\n"
         "  objectName: \"module " +
         std::string(name) +
         "\"\n"
         "  spacing: 10\n"
         "  InspectorModuleHeader { objectName: \"moduleHeader\"; title: \"" +
         std::string(name) +
         "\"; subtitle: module.moduleDescription }\n"
         "  Rectangle { width: parent.width; height: " +
         std::to_string(blockHeight) +
         "; radius: 8; color: \"#3b82f6\" }\n"
         "}\n";
}

struct ColumnScene {
  // Stand-ins for every module but `missing`; none at all with `withStubs` false. `stubFor` writes
  // a module's own stand-in (empty: the usual one). They are written before the column exists,
  // which reads them ahead.
  explicit ColumnScene(QSize size, const std::function<void(WorkspaceFixture&)>& prepare = {}, bool withStubs = true,
                       std::string_view missing = "Audio",
                       const std::function<std::string(std::string_view)>& stubFor = {},
                       const std::string& content = kViewContent) {
    if (prepare) prepare(fixture);
    model = fixture.open(eventsUntil(8));
    if (withStubs) {
      for (std::string_view name : InspectorTrackCatalog::pickerOrder()) {
        if (name == missing) continue;
        std::string stub = stubFor ? stubFor(name) : std::string();
        zividadaz::testing::writeText(stubs / std::string(InspectorTrackCatalog::moduleFile(name)),
                                      stub.empty() ? stubModule(name) : stub);
      }
    }
    scene = std::make_unique<QmlScene>(QString::fromStdString(content), size, QString::fromLatin1(kImports),
                                       [this](QQmlEngine& engine) {
                                         engine.rootContext()->setContextProperty("testWorkspace", model.get());
                                         engine.rootContext()->setContextProperty("testShortcuts", &shortcuts);
                                         engine.rootContext()->setContextProperty("testLog", &log);
                                       });
    if (withStubs) {
      section()->setProperty("moduleFolder", QUrl::fromLocalFile(QString::fromStdString(stubs.path().string()) + "/"));
    }
  }

  QQuickItem* section() const { return scene->item(QStringLiteral("inspectorSection")); }
  QQuickItem* item(const QString& name) const { return scene->item(name); }
  QQuickItem* chip(std::string_view track) const { return item(QStringLiteral("track ") + QString::fromUtf8(track.data(), track.size())); }
  QQuickItem* moduleView() const { return section()->property("moduleView").value<QQuickItem*>(); }
  EditorViewState* state() const {
    return scene->item(QStringLiteral("view"))->property("viewState").value<EditorViewState*>();
  }
  bool waitForKits(std::size_t count) const {
    return WorkspaceFixture::waitUntil([&] { return model->brandKitPresets().size() == count; });
  }
  void shoot(const char* name, QQuickItem* only = nullptr) {
    QDir().mkpath(QStringLiteral("screenshots/editor-inspector"));
    QImage image = scene->grab();
    if (only != nullptr) {
      const double ratio = scene->window()->effectiveDevicePixelRatio();
      const QRectF rect = only->mapRectToScene(QRectF(0, 0, only->width(), only->height()));
      image = image.copy(QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect());
    }
    image.save(QStringLiteral("screenshots/editor-inspector/%1.png").arg(QString::fromLatin1(name)));
  }

  WorkspaceFixture fixture;
  zividadaz::testing::TemporaryFolder stubs;
  std::unique_ptr<EditorWorkspaceModel> model;
  ShortcutManager shortcuts{std::make_unique<MemoryShortcutConfigurationStore>()};
  // Stand-ins that log their making append to its name.
  QObject log;
  std::unique_ptr<QmlScene> scene;
};

std::vector<QString> selectedChips(const ColumnScene& s) {
  std::vector<QString> names;
  for (std::string_view track : InspectorTrackCatalog::pickerOrder()) {
    QQuickItem* chip = s.chip(track);
    if (chip != nullptr && chip->property("isSelected").toBool()) names.push_back(chip->property("title").toString());
  }
  return names;
}

TEST(InspectorSectionViewTest, ThePickerScrollsBelow1180AndWrapsFromItInCoreThenFinishingOrder) {
  struct Case {
    const char* name;
    QSize size;
    bool wraps;
  };
  for (const Case c : {Case{"column-1179", {1179, 1400}, false}, Case{"column-1180", {1180, 1000}, true}}) {
    SCOPED_TRACE(c.name);
    ColumnScene s(c.size);
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    EXPECT_EQ(s.item("pickerScrollRow")->isVisible(), !c.wraps);
    EXPECT_EQ(s.item("pickerWrap")->isVisible(), c.wraps);

    // The chips in reading order are the picker's order.
    struct Placed {
      QPointF at;
      QString title;
    };
    std::vector<Placed> placed;
    for (std::string_view track : InspectorTrackCatalog::pickerOrder()) {
      QQuickItem* chip = s.chip(track);
      ASSERT_NE(chip, nullptr) << track;
      placed.push_back({chip->mapToScene(QPointF(0, 0)), chip->property("title").toString()});
    }
    std::vector<Placed> reading = placed;
    std::stable_sort(reading.begin(), reading.end(), [](const Placed& a, const Placed& b) {
      return a.at.y() + 1 < b.at.y() || (std::abs(a.at.y() - b.at.y()) <= 1 && a.at.x() < b.at.x());
    });
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(reading[i].title, placed[i].title);
    if (c.wraps) {
      EXPECT_GT(placed.back().at.y(), placed.front().at.y());
    } else {
      EXPECT_EQ(placed.back().at.y(), placed.front().at.y());
    }
    EXPECT_EQ(selectedChips(s), std::vector<QString>{QStringLiteral("Zoom")});
    EXPECT_EQ(s.chip("Camera PiP")->property("accessibilityHint").toString(), QStringLiteral("Face cam"));

    // The selected chip wears the selected fill, the others do not.
    const QImage image = s.scene->grab();
    const double ratio = s.scene->window()->effectiveDevicePixelRatio();
    const auto fillAt = [&](QQuickItem* chip) { return pixelAt(image, chip->mapToScene(QPointF(4, chip->height() / 2)), ratio); };
    QQuickItem* zoom = s.chip("Zoom");
    QQuickItem* reference = s.item("referenceChip");
    ASSERT_EQ(zoom->width(), reference->width());
    EXPECT_TRUE(closeTo(fillAt(zoom), fillAt(reference), 12));
    EXPECT_FALSE(closeTo(fillAt(s.chip("Crop")), fillAt(reference), 40));
    s.shoot(c.name, s.section());
  }
}

TEST(InspectorSectionViewTest, ThePickersHelpLeavesTheHeaderAndThePickerUncovered) {
  const std::string hosted = std::string("StudioTooltipHost { anchors.fill: parent\n") + kViewContent + "}\n";
  for (const QSize size : {QSize(1179, 1400), QSize(1440, 1000)}) {
    SCOPED_TRACE(size.width());
    ColumnScene s(size, {}, true, "Audio", {}, hosted);
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    QQuickItem* picker = s.item("inspectorTrackPicker");
    QQuickItem* header = s.item("inspectorHeader");
    ASSERT_TRUE(picker && header);
    QObject* help = nullptr;
    for (QObject* child : picker->children()) {
      if (child->metaObject()->indexOfMethod("showNow()") >= 0) help = child;
    }
    ASSERT_NE(help, nullptr);
    QMetaObject::invokeMethod(help, "showNow");
    QQuickItem* bubble = findDescendant(s.scene->window()->contentItem(), "tooltipBubble");
    ASSERT_NE(bubble, nullptr);
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // Where it is placed, not where the appearing scale has it now.
    ASSERT_TRUE(waitFor([&] { return bubble->height() > 0; }));
    const QRectF shown(bubble->parentItem()->mapToScene(bubble->position()), bubble->size());
    EXPECT_FALSE(shown.intersects(sceneRect(header))) << shown.y() << " header " << sceneRect(header).y();
    EXPECT_FALSE(shown.intersects(sceneRect(picker)));
    // Nor the toolbar's buttons above the column: it goes below the picker, over the module.
    EXPECT_FALSE(shown.intersects(sceneRect(s.item("toolbarInset"))));
    EXPECT_GE(shown.top(), sceneRect(picker).bottom());
    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(shown));
    s.shoot(size.width() < 1180 ? "picker-help-stacked" : "picker-help-side-by-side");
  }
}

// The toolbar's help covers none of the other buttons around (the toolbar's, the inspector's
// Utilities); the feedback card's buttons above the editor, when shown, are controls it keeps off
// as well.
TEST(InspectorSectionViewTest, TheToolbarsHelpCoversNoOtherButton) {
  // The editor lies 300 points down, below where the card would be.
  const std::string hosted = std::string("StudioTooltipHost { anchors.fill: parent\n"
                                         "Item { y: 300; width: parent.width; height: parent.height - 300\n") +
                             kViewContent + "}}\n";
  ColumnScene s({1440, 1300}, {}, true, "Audio", {}, hosted);
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  for (const char* name : {"openButton", "saveButton", "undoButton", "redoButton", "shortcutReferenceButton",
                           "exportPresetMenu", "exportButton"}) {
    SCOPED_TRACE(name);
    QQuickItem* button = s.item(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr);
    QObject* help = nullptr;
    for (QObject* child : button->findChildren<QObject*>()) {
      if (help == nullptr && child->metaObject()->indexOfMethod("showNow()") >= 0) help = child;
    }
    ASSERT_NE(help, nullptr);
    QMetaObject::invokeMethod(help, "showNow");
    auto* controller = help->property("controller").value<QObject*>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitFor([&] { return controller->property("shown").toBool(); }));
    const QRectF bubble(controller->property("bubbleX").toDouble(), controller->property("bubbleY").toDouble(),
                        240, 44);
    for (const char* other : {"openButton", "saveButton", "undoButton", "redoButton", "shortcutReferenceButton",
                              "exportPresetMenu", "exportButton", "utilitiesButton"}) {
      QQuickItem* item = s.item(QString::fromLatin1(other));
      EXPECT_FALSE(bubble.intersects(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())))) << other;
    }
    QMetaObject::invokeMethod(controller, "setHovered", Q_ARG(bool, false));
  }
}

// The Cursor module's note over a recording that draws its own cursor, cut short in the editor of
// a 1200 x 800 window: its help shows the whole text beside the note's whole row (its symbol
// too), and over no other control.
TEST(InspectorSectionViewTest, ACutNotesHelpKeepsClearOfItsWholeRowAndOfEveryControl) {
  const std::string view(kViewContent, std::string_view(kViewContent).find("InspectorCompactChip {"));
  const std::string hosted = "StudioTooltipHost { anchors.fill: parent\n" + view + "}\n";
  // The module itself in the stand-ins' folder; named through its module, not the file's folder.
  const auto realCursorModule = [](std::string_view name) {
    return name == "Cursor" ? std::string("import Zividadaz.Editor as Editor\n"
                                          "Editor.CursorInspector { objectName: \"module Cursor\" }\n")
                            : std::string();
  };
  ColumnScene s({1180, 730}, [](WorkspaceFixture& f) {
    f.cursorExcluded = false;
    f.inspector = InspectorState{"Cursor"};
  }, true, "Audio", realCursorModule, hosted);
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickItem* note = nullptr;
  ASSERT_TRUE(waitFor([&] { return (note = s.item("nativeCursorNotice")) != nullptr && note->height() > 0; }));
  QQuickItem* holder = findDescendant(note, "wholeTextHelp");
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->property("active").toBool()) << "the note shows whole at this size";
  QObject* help = nullptr;
  for (QObject* child : holder->property("item").value<QQuickItem*>()->children()) {
    if (child->metaObject()->indexOfMethod("showNow()") >= 0) help = child;
  }
  ASSERT_NE(help, nullptr);
  QMetaObject::invokeMethod(help, "showNow");
  QQuickItem* bubble = findDescendant(s.scene->window()->contentItem(), "tooltipBubble");
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(waitFor([&] { return bubble->height() > 0; }));
  s.scene->grab();
  const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
  // Where it is placed, not where the appearing scale has it now.
  const QRectF shown(bubble->parentItem()->mapToScene(bubble->position()), bubble->size());
  EXPECT_FALSE(shown.intersects(sceneRect(note))) << shown.x() << "," << shown.y() << " " << shown.width();
  EXPECT_TRUE(QRectF(0, 0, 1180, 730).contains(shown));

  // Every control in sight: what the keyboard reaches and every button, cut to what clips it.
  std::vector<std::pair<QRectF, QString>> controls;
  const std::function<void(QQuickItem*, QRectF)> collect = [&](QQuickItem* item, QRectF clip) {
    for (QQuickItem* child : item->childItems()) {
      if (child == bubble || !child->isVisible() || child->opacity() <= 0) continue;
      const QRectF frame = sceneRect(child);
      if (child->activeFocusOnTab() || child->inherits("QQuickAbstractButton")) {
        if (!frame.intersected(clip).isEmpty()) controls.emplace_back(frame.intersected(clip), child->objectName());
        continue;
      }
      collect(child, child->clip() ? clip.intersected(frame) : clip);
    }
  };
  collect(s.scene->window()->contentItem(), QRectF(0, 0, 1180, 730));
  ASSERT_FALSE(controls.empty());
  for (const auto& [frame, name] : controls) {
    EXPECT_FALSE(shown.intersects(frame)) << name.toStdString() << " at " << frame.x() << "," << frame.y();
  }
  s.shoot("cut-note-help", nullptr);
}

// The utilities popover hides what lies beneath it in both appearances: its surface is opaque.
TEST(InspectorSectionViewTest, TheUtilitiesPopoverIsOpaque) {
  ColumnScene s({1440, 1000});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  s.state()->setProperty("isUtilitiesPopoverPresented", true);
  QObject* popover = s.section()->findChild<QObject*>(QStringLiteral("utilitiesPopover"));
  ASSERT_NE(popover, nullptr);
  ASSERT_TRUE(waitFor([&] { return popover->property("opened").toBool(); }));
  auto* surface = popover->property("background").value<QQuickItem*>();
  ASSERT_NE(surface, nullptr);
  for (const auto appearance : {RivudadiRudozi::Dark, RivudadiRudozi::Light}) {
    RivudadiRudozi::shared().setAppearance(appearance);
    const QColor colour = surface->property("color").value<QColor>();
    EXPECT_EQ(colour.alpha(), 255);
    EXPECT_EQ(colour.rgb(), RivudadiRudozi::shared().panelElevated().rgb());
  }
}

// With its button at the window's foot, the utilities popover opens above it, whole inside the
// window, not cut by the window's edge below the button.
TEST(InspectorSectionViewTest, TheUtilitiesPopoverOpensWhereItFits) {
  std::string low = kViewContent;
  low.replace(low.find("  width: parent.width\n"), 0, "  y: parent.height - 150\n");
  ColumnScene s({1440, 900}, {}, true, "Audio", {}, low);
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickItem* button = s.item(QStringLiteral("utilitiesButton"));
  ASSERT_NE(button, nullptr);
  const QRectF buttonFrame = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
  ASSERT_GT(buttonFrame.bottom(), 900 - 150);
  s.state()->setProperty("isUtilitiesPopoverPresented", true);
  QObject* popover = s.section()->findChild<QObject*>(QStringLiteral("utilitiesPopover"));
  ASSERT_NE(popover, nullptr);
  ASSERT_TRUE(waitFor([&] { return popover->property("opened").toBool(); }));
  auto* card = popover->property("background").value<QQuickItem*>();
  ASSERT_NE(card, nullptr);
  const QRectF shown = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
  EXPECT_GE(shown.top(), 0);
  EXPECT_LE(shown.bottom(), 900);
  EXPECT_LE(shown.bottom(), buttonFrame.top()) << "above its button";
  EXPECT_NEAR(shown.right(), buttonFrame.right(), 1) << "its trailing edge on the button's";
}

// A Zoom module of 30 focusable rows, taller than any column.
std::string tallZoomModule(std::string_view name) {
    if (name != "Zoom") return std::string();
    return std::string(
        "import QtQuick\nimport Zividadaz.Editor\nColumn {\n"
        "  required property EditorWorkspaceModel workspace\n"
        "  required property EditorViewState viewState\n"
        "  required property string moduleDescription\n"
        "  required property bool reduceMotion\n"
        "  objectName: \"module Zoom\"\n"
        "  spacing: 10\n"
        "  InspectorModuleHeader { title: \"Zoom\"; subtitle: \"A module of many controls.\" }\n"
        "  Repeater { model: 30\n"
        "    Rectangle { required property int index; objectName: \"stop \" + index; width: parent.width;"
        " height: 44; color: activeFocus ? \"#3b82f6\" : \"#999999\"; activeFocusOnTab: true }\n"
        "  }\n"
        "}\n");
}

// A module that runs below the card shows a scroll bar, its rows clear of it; one that fits shows none.
TEST(InspectorSectionViewTest, AModuleRunningBelowTheCardShowsAScrollBar) {
  for (const bool tall : {true, false}) {
    SCOPED_TRACE(tall ? "tall" : "short");
    using ModuleStub = std::function<std::string(std::string_view)>;
    ColumnScene s({1440, 900}, {}, true, "Audio", tall ? ModuleStub(tallZoomModule) : ModuleStub());
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    QQuickItem* bar = s.item("moduleScrollBar");
    QQuickItem* scroll = s.item("moduleScroll");
    ASSERT_TRUE(bar && scroll && s.moduleView());
    EXPECT_EQ(bar->isVisible(), tall);
    if (tall) {
      EXPECT_GT(bar->width(), 0);
      EXPECT_LE(s.moduleView()->width() + bar->width(), scroll->width());
    } else {
      EXPECT_EQ(s.moduleView()->width(), scroll->width());
    }
  }
}

// A module control that takes the keyboard's focus below the fold is scrolled into the module's
// area, its ring inside the card, going down and coming back up; the last one too.
TEST(InspectorSectionViewTest, TheKeyboardsFocusIsScrolledIntoTheModulesArea) {
  ColumnScene s({1440, 900}, {}, true, "Audio", tallZoomModule);
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(s.scene->window()));
  QQuickItem* scroll = s.item("moduleScroll");
  ASSERT_GT(scroll->property("contentHeight").toDouble(), scroll->height() + 200);
  QQuickItem* first = s.item("stop 0");
  first->forceActiveFocus(Qt::TabFocusReason);
  const double ring = 4;
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    for (int press = 0; press < 29; ++press) {
      QTest::keyClick(s.scene->window(), key);
      QQuickItem* focused = s.scene->window()->activeFocusItem();
      ASSERT_NE(focused, nullptr);
      ASSERT_TRUE(focused->objectName().startsWith(QStringLiteral("stop "))) << focused->objectName().toStdString();
      const QRectF frame = focused->mapRectToItem(scroll, QRectF(0, 0, focused->width(), focused->height()));
      SCOPED_TRACE(focused->objectName().toStdString());
      EXPECT_GE(frame.top() - ring, 0);
      EXPECT_LE(frame.bottom() + ring, scroll->height());
    }
  }
}

TEST(InspectorSectionViewTest, AChipSelectsItsModuleOnceAndOnlyThatModuleIsBuilt) {
  ColumnScene s({1440, 1000});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickItem* zoomView = s.moduleView();
  ASSERT_NE(zoomView, nullptr);
  EXPECT_EQ(zoomView->objectName(), QStringLiteral("module Zoom"));
  // The module gets the column's content width and the inputs it declares.
  EXPECT_EQ(zoomView->width(), s.section()->property("availableWidth").toDouble());
  EXPECT_EQ(zoomView->property("workspace").value<EditorWorkspaceModel*>(), s.model.get());
  EXPECT_EQ(zoomView->property("viewState").value<EditorViewState*>(), s.state());
  EXPECT_TRUE(zoomView->property("reduceMotion").toBool());
  EXPECT_EQ(findDescendant(zoomView, "moduleHeader")->property("subtitle").toString(),
            QStringLiteral("Focus windows, timing, and transition feel for auto-zoom moves."));

  zividadaz::testing::SignalRecorder recorder(*s.model);
  clickCentre(s.scene->window(), s.chip("Cursor"));
  EXPECT_EQ(s.model->selectedInspectorTrack(), "Cursor");
  QQuickItem* cursorView = s.moduleView();
  ASSERT_NE(cursorView, nullptr);
  EXPECT_EQ(cursorView->objectName(), QStringLiteral("module Cursor"));
  EXPECT_EQ(findDescendant(s.moduleView(), "moduleHeader")->property("subtitle").toString(),
            QStringLiteral("Tune pointer rendering, cleanup, and focus-aware hiding without leaving the editor."));
  EXPECT_EQ(selectedChips(s), std::vector<QString>{QStringLiteral("Cursor")});
  EXPECT_FALSE(s.model->canUndo());

  // The selected chip again: the workspace ignores it, so nothing is refreshed or built.
  recorder.clear();
  clickCentre(s.scene->window(), s.chip("Cursor"));
  EXPECT_EQ(recorder.total(), 0);
  EXPECT_EQ(s.moduleView(), cursorView);
  // An edit republishes the selection unchanged: the module stays.
  MotionBlurEdits(*s.model).setMotionBlurIntensity(0.3);
  EXPECT_EQ(s.moduleView(), cursorView);

  // Camera PiP sits in the core group; its stand-in is built, the rest are gone once the window
  // has drawn it: the module it replaced is hidden at once and goes after that frame.
  QSignalSpy swapped(s.scene->window(), &QQuickWindow::frameSwapped);
  int framesBeforeGone = -1;
  QObject::connect(cursorView, &QObject::destroyed, s.scene->window(),
                   [&] { framesBeforeGone = static_cast<int>(swapped.count()); });
  clickCentre(s.scene->window(), s.chip("Camera PiP"));
  EXPECT_EQ(s.moduleView()->objectName(), QStringLiteral("module Camera PiP"));
  EXPECT_TRUE(s.moduleView()->isVisible());
  EXPECT_EQ(s.item("module Zoom"), nullptr);
  if (framesBeforeGone < 0) {
    EXPECT_FALSE(cursorView->isVisible());
  }
  ASSERT_TRUE(waitFor([&] { return framesBeforeGone >= 0; }));
  EXPECT_GT(framesBeforeGone, 0);
  EXPECT_EQ(s.item("module Cursor"), nullptr);
}

// A stand-in module whose 40 rows are built after it (asynchronous loaders), as the long modules
// build the rows below the fold.
std::string lateRowsModule(std::string_view name) {
  return "import QtQuick\nimport Zividadaz.Editor\nColumn {\n"
         "  required property EditorWorkspaceModel workspace\n"
         "  required property EditorViewState viewState\n"
         "  required property string moduleDescription\n"
         "  required property bool reduceMotion\n"
         "  objectName: \"module " + std::string(name) + "\"\n"
         "  Repeater { model: 40\n"
         "    Loader { asynchronous: true; width: parent.width\n"
         "      sourceComponent: Column { Repeater { model: 20; Rectangle { width: 10; height: 2 } } } } }\n"
         "}\n";
}

// The module a switch replaces builds nothing more (its late rows would take the turns of the
// event loop before the next module's frame), is hidden at once and goes only once a frame shows
// the next; a second switch right at that frame's swap keeps the module it replaced until a frame
// has shown that switch too.
TEST(InspectorSectionViewTest, AReplacedModuleStopsBuildingAndGoesOnlyAfterAFrameShowsTheNext) {
  ColumnScene s({1440, 1000}, {}, true, "Audio",
                [](std::string_view name) { return name == "Speed" ? lateRowsModule(name) : std::string(); });
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQmlEngine* engine = qmlEngine(s.scene->window());
  engine->setIncubationController(s.scene->window()->incubationController());
  QQmlIncubationController* incubation = engine->incubationController();

  s.model->setInspectorTrack(std::string("Speed"));
  QPointer<QQuickItem> speed = s.moduleView();
  ASSERT_NE(speed, nullptr);
  ASSERT_EQ(speed->objectName(), QStringLiteral("module Speed"));
  ASSERT_GT(incubation->incubatingObjectCount(), 0);

  s.model->setInspectorTrack(std::string("Cursor"));
  EXPECT_EQ(incubation->incubatingObjectCount(), 0);
  ASSERT_NE(speed, nullptr);
  EXPECT_FALSE(speed->isVisible());
  QPointer<QQuickItem> cursor = s.moduleView();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->objectName(), QStringLiteral("module Cursor"));

  // At the swap of the frame that shows Cursor, Camera PiP is chosen.
  int swapsAfterSecond = -1;
  const auto connection = QObject::connect(s.scene->window(), &QQuickWindow::frameSwapped, s.scene->window(), [&] {
    if (swapsAfterSecond >= 0) {
      ++swapsAfterSecond;
      return;
    }
    swapsAfterSecond = 0;
    s.model->setInspectorTrack(std::string("Camera PiP"));
  });
  int swapsBeforeCursorWent = -1;
  // Going, a module leaves the window at once (and is deleted later).
  QObject::connect(cursor, &QQuickItem::parentChanged, s.scene->window(), [&] {
    if (swapsBeforeCursorWent < 0) swapsBeforeCursorWent = swapsAfterSecond;
  });
  s.scene->window()->update();
  ASSERT_TRUE(waitFor([&] { return swapsBeforeCursorWent >= 0; }));
  QObject::disconnect(connection);
  EXPECT_GT(swapsBeforeCursorWent, 0);
  EXPECT_EQ(speed, nullptr);
  ASSERT_NE(s.moduleView(), nullptr);
  EXPECT_EQ(s.moduleView()->objectName(), QStringLiteral("module Camera PiP"));
  EXPECT_TRUE(s.moduleView()->isVisible());
}

// A stand-in that logs each time it is made, and whether in the window: "module Crop off screen;".
std::string loggingModule(std::string_view name) {
  std::string stub = stubModule(name);
  const std::string logged = "  Component.onCompleted: testLog.objectName += objectName + (Window.window ? \" shown;\" : \" off screen;\")\n}\n";
  return stub.substr(0, stub.rfind('}')) + logged;
}

// Once the column has been drawn, each module not shown yet is built once off screen, ahead of
// its first switch, and taken down again; the one shown and a module without a file are not.
// The module a switch then shows is built in the window as always.
TEST(InspectorSectionViewTest, ModulesNotShownYetAreBuiltOnceOffScreenAndTakenDownAgain) {
  ColumnScene s({1440, 1000}, {}, true, "Audio", loggingModule);
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickItem* section = s.section();
  ASSERT_TRUE(waitFor([&] { return section->property("modulesRehearsed").toBool(); }));
  const QString log = s.log.objectName();
  for (std::string_view track : InspectorTrackCatalog::pickerOrder()) {
    const QString name = QStringLiteral("module ") + QString::fromUtf8(track.data(), track.size());
    const bool rehearsed = track != "Zoom" && track != "Audio";
    EXPECT_EQ(log.count(name + QStringLiteral(" off screen;")), rehearsed ? 1 : 0) << track;
  }
  EXPECT_EQ(log.count(QStringLiteral(" shown;")), 1);
  auto* stage = section->property("rehearsalStage").value<QQuickItem*>();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->window(), nullptr);
  const QList<QQuickItem*> onStage = stage->childItems();
  ASSERT_EQ(onStage.size(), 1);
  EXPECT_EQ(onStage.front()->property("item").value<QQuickItem*>(), nullptr);

  s.model->setInspectorTrack(std::string("Cursor"));
  ASSERT_NE(s.moduleView(), nullptr);
  EXPECT_EQ(s.moduleView()->objectName(), QStringLiteral("module Cursor"));
  EXPECT_EQ(s.log.objectName().count(QStringLiteral("module Cursor shown;")), 1);
}

// A turn of the mouse wheel (`deltaY` eighths of a degree) at `at` in the window.
void wheelAt(QQuickWindow* window, QPointF at, int deltaY) {
  QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QGuiApplication::sendEvent(window, &event);
}

TEST(InspectorSectionViewTest, TheColumnFillsItsHeightAndOnlyTheModuleScrollsInsideIt) {
  struct Case {
    const char* name;
    QSize size;
    bool sideBySide;
  };
  for (const Case c : {Case{"column-scrolled-wide", {1440, 900}, true}, Case{"column-scrolled-stacked", {1000, 900}, false}}) {
    SCOPED_TRACE(c.name);
    // Crop's stand-in is far taller than the column.
    ColumnScene s(c.size, {}, true, "Audio",
                  [](std::string_view name) { return name == "Crop" ? stubModule(name, 1600) : std::string(); });
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    QQuickItem* column = s.item("inspectorColumn");
    QQuickItem* section = s.section();
    auto* scroll = s.item("moduleScroll");
    // The window's height below the toolbar, side by side at least the preview's.
    const double belowToolbar = c.size.height() - s.item("toolbarInset")->height() - 10;
    const double full = c.sideBySide ? std::max(belowToolbar, s.item("previewSection")->height()) : belowToolbar;
    const auto top = [&](const char* name) { return s.item(name)->mapToScene(QPointF(0, 0)); };
    const QPointF header = top("inspectorHeader");
    const QPointF picker = top("inspectorTrackPicker");
    const QPointF area = top("moduleScroll");
    const double areaHeight = scroll->height();
    EXPECT_GT(full, section->implicitHeight());
    EXPECT_EQ(column->height(), full);
    EXPECT_EQ(section->height(), full);
    // The area reaches down to the column's padding.
    EXPECT_EQ(scroll->mapToItem(section, QPointF(0, scroll->height())).y(), full - 10);

    for (const char* track : {"Crop", "Typing", "Crop"}) {
      SCOPED_TRACE(track);
      clickCentre(s.scene->window(), s.chip(track));
      ASSERT_NE(s.moduleView(), nullptr);
      EXPECT_EQ(s.moduleView()->objectName(), QStringLiteral("module ") + QString::fromLatin1(track));
      EXPECT_EQ(column->height(), full);
      EXPECT_EQ(section->height(), full);
      EXPECT_EQ(top("inspectorHeader"), header);
      EXPECT_EQ(top("inspectorTrackPicker"), picker);
      EXPECT_EQ(top("moduleScroll"), area);
      EXPECT_EQ(scroll->height(), areaHeight);
      // Every module opens at its top.
      EXPECT_EQ(scroll->property("contentY").toDouble(), 0);
      EXPECT_EQ(scroll->property("interactive").toBool(), std::string_view(track) == "Crop");
    }

    // The wheel over the module scrolls the module only.
    const QPointF inArea = scroll->mapToScene(QPointF(scroll->width() / 2, 20));
    wheelAt(s.scene->window(), inArea, -5 * 120);
    EXPECT_TRUE(waitFor([&] { return scroll->property("contentY").toDouble() > 0; }));
    EXPECT_EQ(top("inspectorHeader"), header);
    EXPECT_EQ(top("inspectorTrackPicker"), picker);
    EXPECT_EQ(section->height(), full);
    EXPECT_LT(s.moduleView()->mapToScene(QPointF(0, 0)).y(), area.y());
    s.shoot(c.name, section);
  }
}

TEST(InspectorSectionViewTest, AStoredNameOfNoModuleOpensZoomAndMissingFilesOnlyWarn) {
  {
    // The workspace publishes a stored name of no module as "Zoom", so the column opens there
    // (the column's own fallbacks are the catalogue's, tested with it).
    ColumnScene s({1440, 1000}, [](WorkspaceFixture& f) { f.inspector = InspectorState{"camera pip"}; });
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    EXPECT_EQ(selectedChips(s), std::vector<QString>{QStringLiteral("Zoom")});
    ASSERT_NE(s.moduleView(), nullptr);
    EXPECT_EQ(s.moduleView()->objectName(), QStringLiteral("module Zoom"));

    // A module whose file is missing leaves the area empty; the next module loads again.
    clickCentre(s.scene->window(), s.chip("Audio"));
    EXPECT_EQ(s.model->selectedInspectorTrack(), "Audio");
    EXPECT_EQ(s.moduleView(), nullptr);
    clickCentre(s.scene->window(), s.chip("Typing"));
    ASSERT_NE(s.moduleView(), nullptr);
    EXPECT_EQ(s.moduleView()->objectName(), QStringLiteral("module Typing"));
  }
  {
    // The program's own folder before the modules exist.
    ColumnScene s({1440, 1000}, {}, false);
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    if (s.moduleView() == nullptr) {
      clickCentre(s.scene->window(), s.chip("Crop"));
      EXPECT_EQ(s.model->selectedInspectorTrack(), "Crop");
    }
  }
}

TEST(InspectorSectionViewTest, ThePopoverCountsKitsSavesTheTrimmedDraftAndOpensTheManager) {
  ColumnScene s({1440, 1000});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(s.waitForKits(1));
  clickCentre(s.scene->window(), s.item("utilitiesButton"));
  ASSERT_TRUE(s.state()->property("isUtilitiesPopoverPresented").toBool());
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("brandKitsHeader") && s.item("brandKitsHeader")->isVisible(); }));
  QQuickItem* header = s.item("brandKitsHeader");
  EXPECT_EQ(header->width() + 24, 340);
  EXPECT_EQ(header->property("badge").toString(), QStringLiteral("1"));
  EXPECT_FALSE(s.item("noSavedKits")->isVisible());
  EXPECT_TRUE(s.item("brandKitPicker")->isVisible());

  // Saving: the field is emptied at once, the kit arrives later under its trimmed name.
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(s.scene->window()));
  QQuickItem* field = s.item("newKitNameField");
  field->forceActiveFocus();
  typeText(s.scene->window(), QStringLiteral("  Launch Kit  "));
  EXPECT_EQ(s.state()->property("brandKitNameDraft").toString(), QStringLiteral("  Launch Kit  "));
  clickCentre(s.scene->window(), s.item("saveAsKitButton"));
  EXPECT_EQ(s.state()->property("brandKitNameDraft").toString(), QString());
  EXPECT_EQ(field->property("text").toString(), QString());
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return s.model->brandKitStatusMessage() == "Brand kit saved: Launch Kit."; }));
  const auto& kits = s.model->brandKitPresets();
  const auto saved = std::find_if(kits.begin(), kits.end(), [](const BrandKitPreset& k) { return k.name == "Launch Kit"; });
  ASSERT_NE(saved, kits.end());
  EXPECT_EQ(saved->author, "local");
  EXPECT_EQ(s.item("brandKitStatus")->property("text").toString(), QStringLiteral("Brand kit saved: Launch Kit."));

  // A blank draft saves nothing and keeps its text.
  field->forceActiveFocus();
  typeText(s.scene->window(), QStringLiteral("   "));
  clickCentre(s.scene->window(), s.item("saveAsKitButton"));
  EXPECT_EQ(s.state()->property("brandKitNameDraft").toString(), QStringLiteral("   "));

  s.model->createBrandKit(std::string_view("Third"), "local");
  ASSERT_TRUE(s.waitForKits(3));
  EXPECT_EQ(header->property("badge").toString(), QStringLiteral("3"));
  s.shoot("popover");

  // Manage: the popover closes first, then the sheet opens.
  std::vector<std::pair<bool, bool>> flags;
  QObject::connect(s.state(), &EditorViewState::flagsChanged, [&] {
    flags.emplace_back(s.state()->property("isUtilitiesPopoverPresented").toBool(),
                       s.state()->property("isBrandKitManagerPresented").toBool());
  });
  clickCentre(s.scene->window(), s.item("manageButton"));
  EXPECT_EQ(flags, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));
  QQuickItem* done = s.item("doneButton");
  ASSERT_NE(done, nullptr);
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return done->isVisible(); }));
  QQuickItem* sheetBody = s.item("managerHeader")->parentItem();
  EXPECT_GE(sheetBody->width() + 32, 480);
  EXPECT_GE(sheetBody->height() + 32, 420);
  s.shoot("sheet");
  clickCentre(s.scene->window(), done);
  EXPECT_FALSE(s.state()->property("isBrandKitManagerPresented").toBool());
}

// The kit picker is the design system's: its menu marks the view state's choice, and a choice
// goes to the view state, which applies the kit.
TEST(InspectorSectionViewTest, ThePopoversKitPickerMarksAndAppliesTheChosenKit) {
  ColumnScene s({1440, 1000});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(s.waitForKits(1));
  s.state()->setProperty("isUtilitiesPopoverPresented", true);
  QQuickItem* picker = nullptr;
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] {
    picker = s.item("brandKitPicker");
    return picker != nullptr && picker->isVisible();
  }));
  const QString kitID = QString::fromStdString(s.model->brandKitPresets().front().id.toString());
  const auto entry = [&](const QString& key) { return s.item(QStringLiteral("menuEntry ") + key); };
  const auto marked = [&](const QString& key) {
    QQuickItem* row = entry(key);
    QQuickItem* mark = row != nullptr ? findDescendant(row, "checkmark") : nullptr;
    EXPECT_NE(mark, nullptr) << key.toStdString() << (row == nullptr ? " has no row" : " has no mark");
    return mark != nullptr && mark->isVisible();
  };
  EXPECT_EQ(findDescendant(picker, "pickerText")->property("text").toString(), QStringLiteral("Choose a kit"));

  s.scene->grab();
  clickCentre(s.scene->window(), picker);
  ASSERT_NE(entry(kitID), nullptr);
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return entry(kitID)->isVisible(); }));
  EXPECT_TRUE(marked(QString()));
  EXPECT_FALSE(marked(kitID));
  const QString kitText = findDescendant(entry(kitID), "label")->property("text").toString();
  clickCentre(s.scene->window(), entry(kitID));
  EXPECT_EQ(s.state()->property("selectedUtilityBrandKitID").toString().toLower(), kitID.toLower());
  EXPECT_EQ(findDescendant(picker, "pickerText")->property("text").toString(), kitText);
  // Open again: the mark has moved.
  clickCentre(s.scene->window(), picker);
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return entry(kitID) != nullptr && entry(kitID)->isVisible(); }));
  EXPECT_TRUE(marked(kitID));
  EXPECT_FALSE(marked(QString()));
}

TEST(InspectorSectionViewTest, WithoutKitsThePopoverSaysSoAndShowsNoBadge) {
  ColumnScene s({1440, 1000}, [](WorkspaceFixture& f) {
    // A plain file where the library's folder belongs: the load fails and the list stays empty.
    const std::filesystem::path blocker = f.folder / "kits";
    zividadaz::testing::writeText(blocker, "not a folder");
    f.brandKitStore = std::make_shared<BrandKitStore>(blocker / "brand-kits.json",
                                                      [] { return std::chrono::system_clock::now(); });
  });
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return s.model->brandKitStatusMessage() == "Failed to load brand kits."; }));
  s.state()->setProperty("isUtilitiesPopoverPresented", true);
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("noSavedKits") && s.item("noSavedKits")->isVisible(); }));
  EXPECT_FALSE(s.item("brandKitPicker")->isVisible());
  EXPECT_FALSE(findDescendant(s.item("brandKitsHeader"), "badge")->isVisible());

  // Manage works the same without kits; Reload in the sheet clears the load failure once it works.
  clickCentre(s.scene->window(), s.item("manageButton"));
  ASSERT_TRUE(s.state()->property("isBrandKitManagerPresented").toBool());
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("noBrandKits") && s.item("noBrandKits")->isVisible(); }));
  EXPECT_EQ(s.item("managerStatus")->property("text").toString(), QStringLiteral("Failed to load brand kits."));
  std::filesystem::remove(s.fixture.folder / "kits");
  std::filesystem::create_directories(s.fixture.folder / "kits");
  clickCentre(s.scene->window(), s.item("reloadButton"));
  ASSERT_TRUE(s.waitForKits(1));
  EXPECT_EQ(s.model->brandKitStatusMessage(), std::nullopt);
  EXPECT_FALSE(s.item("managerStatus")->isVisible());
}

TEST(InspectorSectionViewTest, ThePreviewSwitchesChangeOneFlagWithoutAnUndoStep) {
  ColumnScene s({1440, 1000}, [](WorkspaceFixture& f) { f.previewPerformance = {true, true}; });
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  const PreviewPerformanceProfile before = s.model->previewPerformance();
  ASSERT_TRUE(before.halfResolution);
  ASSERT_TRUE(before.reduceBlurSamplesWhileScrubbing);
  s.state()->setProperty("isUtilitiesPopoverPresented", true);
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("lighterPreviewToggle") && s.item("lighterPreviewToggle")->isVisible(); }));
  QQuickItem* lighter = findDescendant(s.item("lighterPreviewToggle"), "switch");
  QQuickItem* smooth = findDescendant(s.item("smoothScrubbingToggle"), "switch");

  clickCentre(s.scene->window(), lighter);
  EXPECT_FALSE(s.model->previewPerformance().halfResolution);
  EXPECT_TRUE(s.model->previewPerformance().reduceBlurSamplesWhileScrubbing);
  EXPECT_FALSE(lighter->property("checked").toBool());
  clickCentre(s.scene->window(), lighter);
  EXPECT_EQ(s.model->previewPerformance(), before);

  clickCentre(s.scene->window(), smooth);
  EXPECT_FALSE(s.model->previewPerformance().reduceBlurSamplesWhileScrubbing);
  EXPECT_TRUE(s.model->previewPerformance().halfResolution);
  EXPECT_FALSE(s.model->canUndo());
}

// The hover help of a control, as its StudioHelp holds it.
QString helpText(QQuickItem* control) {
  for (QObject* child : control->children()) {
    const QVariant text = child->property("text");
    if (child->property("controller").isValid() && text.isValid()) return text.toString();
  }
  return {};
}

TEST(InspectorSectionViewTest, TheManagerRowsActOnTheirKitWithTheSharedDraft) {
  ColumnScene s({1440, 1000});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(s.waitForKits(1));
  s.state()->setProperty("isBrandKitManagerPresented", true);
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("kit Default") && s.item("kit Default")->isVisible(); }));
  const auto button = [&](const char* kit, const char* name) {
    // A new list's rows are laid out at the next frame, and the earlier rows deleted then.
    WorkspaceFixture::runEventsFor(std::chrono::milliseconds(100));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return findDescendant(s.item(QStringLiteral("kit ") + QString::fromLatin1(kit)), QString::fromLatin1(name));
  };
  EXPECT_EQ(helpText(button("Default", "apply")), QStringLiteral("Apply the Default brand kit."));
  EXPECT_EQ(helpText(button("Default", "rename")),
            QStringLiteral("Rename the Default brand kit using the preset name field."));
  const auto waitForStatus = [&](const std::string& status) {
    return WorkspaceFixture::waitUntil([&] { return s.model->brandKitStatusMessage() == status; });
  };

  // Apply: the kit's four styles in one step.
  s.model->setCursorSizeMultiplier(2.4);
  TypingEdits(*s.model).setTypingMaxVisibleChips(2);
  const CursorStyle cursor = s.model->cursorStyle();
  const TypingStyle typing = s.model->typingStyle();
  const FramingStyle framing = s.model->framingStyle();
  const WatermarkStyle watermark = s.model->watermarkStyle();
  clickCentre(s.scene->window(), button("Default", "apply"));
  ASSERT_TRUE(waitForStatus("Applied brand kit: Default."));
  EXPECT_NE(s.model->cursorStyle(), cursor);
  s.model->undo();
  EXPECT_EQ(s.model->cursorStyle(), cursor);
  EXPECT_EQ(s.model->typingStyle(), typing);
  EXPECT_EQ(s.model->framingStyle(), framing);
  EXPECT_EQ(s.model->watermarkStyle(), watermark);

  // Duplicate names the copy after its source.
  clickCentre(s.scene->window(), button("Default", "duplicate"));
  ASSERT_TRUE(waitForStatus("Duplicated brand kit: Default Copy."));
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("kit Default Copy") != nullptr; }));

  // Rename with a blank draft falls back to the row's own name.
  clickCentre(s.scene->window(), button("Default", "rename"));
  ASSERT_TRUE(waitForStatus("Renamed brand kit to Default Renamed."));

  // A draft renames every row it is used on and stays.
  s.state()->setProperty("brandKitNameDraft", QStringLiteral(" Promo "));
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("kit Default Renamed") != nullptr; }));
  clickCentre(s.scene->window(), button("Default Renamed", "rename"));
  ASSERT_TRUE(waitForStatus("Renamed brand kit to Promo."));
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return s.item("kit Default Copy") != nullptr; }));
  clickCentre(s.scene->window(), button("Default Copy", "rename"));
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] {
    const auto& kits = s.model->brandKitPresets();
    return kits.size() == 2 && kits[0].name == "Promo" && kits[1].name == "Promo";
  }));
  EXPECT_EQ(s.state()->property("brandKitNameDraft").toString(), QStringLiteral(" Promo "));
}

}  // namespace inspector_section_view_test
}  // namespace zividadaz::app
