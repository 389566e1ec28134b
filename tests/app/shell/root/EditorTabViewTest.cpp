// The main window's Editor tab over a recorder model of fakes: the empty state with its readouts,
// steps and actions (and their narrow arrangements), the editor view that takes its place while a
// project is open, with the recorder's flags and the main window's maximised preview, and the
// export's cards above it (one test exports through the application's own exporter).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/design/accessibility/MotionPreference.h"
#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/editor/inspector/looks/CameraPiPEdits.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/model/RecorderAppModelFactory.h"
#include "app/shell/root/EditorTabHost.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/RecorderRootRig.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/DamagedMedia.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::app {
namespace editor_tab_view_test {

namespace fs = std::filesystem;
using ::zividadaz::testing::RecorderModelFixture;
using ::zividadaz::testing::RecorderRootRig;
using ::zividadaz::testing::RecorderRootWindow;
using app::testing::findDescendant;
using app::testing::waitFor;

class EditorTabViewTest : public ::testing::Test {
 protected:
  void SetUp() override { MotionPreference::shared().setReduceMotion(true); }
  void TearDown() override { MotionPreference::shared().setReduceMotion(false); }

  // Starts the rig with an Editor tab host and shows its window on the Editor tab, noting every
  // QML warning; false when any of it fails.
  bool open(int width = 1080) {
    if (!rig.start()) return false;
    host = std::make_unique<EditorTabHost>(EditorTabHostServices{
        .model = rig.model(),
        .exportRun = rig.exportRun(),
        .previewWindowController = rig.preview,
        .shortcutManager = shortcuts,
        .projectChooser = chooser,
        .revealer = revealer,
        .openWindow = [this](const QString& id) { rig.openedWindows.push_back(id); },
        .setPreviewMaximized = [this](bool maximized) { rig.view->setEditorPreviewMaximized(maximized); },
        .isPreviewMaximized = [this] { return rig.view->isEditorPreviewMaximized(); },
    });
    rig.editorTab = host.get();
    rig.view = rig.makeView();
    shown = std::make_unique<RecorderRootWindow>(rig);
    if (!shown->window) {
      ADD_FAILURE() << shown->errors.toStdString();
      return false;
    }
    QObject::connect(&shown->engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
      for (const QQmlError& error : errors) warnings.push_back(error.toString());
    });
    shown->window->setWidth(width);
    shown->window->show();
    rig.view->selectTab(1);
    settle();
    return QTest::qWaitForWindowExposed(shown->window.get());
  }

  QQuickWindow& window() { return *shown->window; }
  QQuickItem* find(const char* objectName) { return findDescendant(window().contentItem(), QString::fromLatin1(objectName)); }
  QQuickItem* item(const char* objectName) { return shown->item(QString::fromLatin1(objectName)); }
  static QString text(QQuickItem* parent, const char* objectName) {
    QQuickItem* found = findDescendant(parent, QString::fromLatin1(objectName));
    return found != nullptr ? found->property("text").toString() : QStringLiteral("<none: %1>").arg(objectName);
  }
  // The texts of the visible cells of a strip, in order.
  static std::vector<QString> cellTexts(QQuickItem* strip, const char* cell, const char* part) {
    std::vector<QString> texts;
    std::vector<QQuickItem*> pending{strip};
    while (!pending.empty()) {
      QQuickItem* next = pending.front();
      pending.erase(pending.begin());
      if (next->objectName() == QLatin1String(cell)) texts.push_back(text(next, part));
      const QList<QQuickItem*> children = next->childItems();
      pending.insert(pending.end(), children.begin(), children.end());
    }
    return texts;
  }

  void settle() { rig.settle(); }
  // Opens the project "Demo" in a window `width` x `height` on the Editor tab; false when the item
  // `shownItem` does not come.
  bool openDemo(int width, int height, const char* shownItem) {
    if (!open(width)) return false;
    window().setHeight(height);
    chooser.answer = rig.road.fixture.writeProject("Demo");
    click("openProjectButton");
    return waitFor([&] { return find(shownItem) != nullptr; });
  }
  static QRectF sceneFrame(QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); }
  // The shown item named `objectName` under `parent` (a card shows one of its two arrangements), or
  // null.
  static QQuickItem* visibleDescendant(QQuickItem* parent, const char* objectName) {
    std::vector<QQuickItem*> pending{parent};
    while (!pending.empty()) {
      QQuickItem* next = pending.back();
      pending.pop_back();
      if (!next->isVisible()) continue;
      if (next->objectName() == QLatin1String(objectName)) return next;
      const QList<QQuickItem*> children = next->childItems();
      pending.insert(pending.end(), children.begin(), children.end());
    }
    return nullptr;
  }
  static QString visibleText(QQuickItem* parent, const char* objectName) {
    QQuickItem* found = visibleDescendant(parent, objectName);
    return found != nullptr ? found->property("text").toString() : QString();
  }
  void click(const char* objectName) { shown->click(QString::fromLatin1(objectName)); }

  // The export's card above the editor, and whether its title comes to read `title`.
  QQuickItem* card() { return find("editorFeedback"); }
  bool cardSays(const char* title) {
    return waitFor([&] { return card() != nullptr && visibleText(card(), "title") == QLatin1String(title); });
  }
  bool exportEnded() { return QTest::qWaitFor([&] { return !host->isExporting(); }, 120000); }
  // Presses the failed export card's button, which must read `title`, and checks what muting
  // `role` to export leaves: the role muted, the take exported through the application's own
  // exporter (read back with ffprobe: `seconds` long, with pictures and sound), and one undo step
  // that gives the role back as it was.
  void expectMutesAndExports(const char* title, AudioTrackRole role, double seconds) {
    // The card settles into its arrangement before its button is pressed.
    settle();
    QQuickItem* action = visibleDescendant(card(), "actionButton");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->property("text").toString(), QLatin1String(title));
    EXPECT_FALSE(rig.exportRun().lastExportURL());

    app::testing::clickCentre(&window(), action);
    ASSERT_TRUE(waitFor([&] { return host->isExporting() || rig.exportRun().lastExportURL(); }))
        << "the card's button started no export";
    ASSERT_TRUE(exportEnded());
    ASSERT_TRUE(rig.exportRun().lastExportURL()) << rig.model().statusMessage().toStdString();
    EXPECT_TRUE(cardSays("Export complete"));
    EditorWorkspaceModel& workspace = *rig.model().editorWorkspace();
    EXPECT_TRUE(workspace.audioMix().style(role).muted);
    const nlohmann::json probe = ::zividadaz::testing::probeMedia(*rig.exportRun().lastExportURL());
    ASSERT_TRUE(probe.contains("format"));
    EXPECT_NEAR(std::stod(probe["format"]["duration"].get<std::string>()), seconds, 0.1);
    EXPECT_NE(::zividadaz::testing::firstStream(probe, "video"), nullptr);
    EXPECT_NE(::zividadaz::testing::firstStream(probe, "audio"), nullptr);

    ASSERT_TRUE(workspace.canUndo());
    workspace.undo();
    EXPECT_EQ(workspace.audioMix().style(role), AudioTrackStyle::neutral());
    EXPECT_FALSE(workspace.canUndo());
  }

  // Opens a take of 3 s whose screen movie, in fragments of about a second as the recorder writes
  // it, `cut` has damaged, exports it through the application's own exporter, and gives the
  // failure card's detail line (empty when no failure card shows).
  QString exportOfACutScreenMovie(const std::function<void(const fs::path&)>& cut) {
    rig.road.fixture.exportThrough =
        RecorderAppModelFactory::standard().makeOneClickExporter(RecorderExporterSettings{});
    if (!open(1280)) return {};
    window().setHeight(800);
    const fs::path project = rig.road.fixture.writeProject("Damaged");
    ::zividadaz::testing::writeTestClip(project / "screen.mov", {.durationSeconds = 3, .fragmented = true});
    cut(project / "screen.mov");
    ::zividadaz::testing::writeTestClip(project / "mic_audio.m4a",
                                        {.durationSeconds = 3, .withVideo = false, .channels = 1, .fragmented = true});
    chooser.answer = project;
    click("openProjectButton");
    if (!waitFor([&] { return rig.model().editorWorkspace() != nullptr && !rig.model().isBusy(); })) return {};
    host->exportProject();
    const bool failed = exportEnded() && cardSays("Export failed");
    return failed ? visibleText(card(), "detail") : QString();
  }

  RecorderRootRig rig;
  ShortcutManager shortcuts{std::make_unique<MemoryShortcutConfigurationStore>()};
  ::zividadaz::testing::ScriptedFolderChooser chooser;
  ::zividadaz::testing::RevealSpy revealer;
  std::unique_ptr<EditorTabHost> host;
  std::unique_ptr<RecorderRootWindow> shown;
  std::vector<QString> warnings;
};

TEST_F(EditorTabViewTest, WithoutAProjectTheCardExplainsTheWorkflowAndOffersTheLibrary) {
  ASSERT_TRUE(open());
  EXPECT_EQ(find("editorWorkspaceView"), nullptr);
  QQuickItem* card = item("editorEmptyState");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->isVisible());
  QQuickItem* header = findDescendant(card, QStringLiteral("header"));
  EXPECT_EQ(text(header, "title"), QStringLiteral("Editor"));
  EXPECT_EQ(text(header, "subtitle"),
            QStringLiteral("Projects open here automatically after a recording, or you can open one from your library."));
  EXPECT_EQ(findDescendant(header, QStringLiteral("badge"))->property("title").toString(),
            QStringLiteral("No project open"));

  const int horizontal = 0;
  EXPECT_EQ(item("readouts")->property("axis").toInt(), horizontal);
  EXPECT_EQ(cellTexts(item("readouts"), "readoutCell", "readoutValue"),
            (std::vector<QString>{"ZividadazProjects", "Record -> Edit -> Export", "Ready after opening a project"}));
  EXPECT_EQ(item("steps")->property("axis").toInt(), horizontal);
  EXPECT_EQ(cellTexts(item("steps"), "stepCell", "stepTitle"),
            (std::vector<QString>{"1. Record", "2. Refine", "3. Export"}));
  EXPECT_NE(find("actionsRow"), nullptr);

  click("showLibraryButton");
  EXPECT_EQ(revealer.revealed, std::vector<fs::path>{rig.model().projectRootURL()});
  click("openProjectButton");
  EXPECT_EQ(chooser.asked, std::vector<fs::path>{rig.model().projectRootURL()});
  QTest::qWait(50);
  EXPECT_NE(find("editorEmptyState"), nullptr);
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

TEST_F(EditorTabViewTest, OpenProjectIsOffWhileBusyOrRecordingAndShowLibraryStaysOn) {
  ASSERT_TRUE(open());
  ASSERT_NE(find("openProjectButton"), nullptr);
  EXPECT_TRUE(item("openProjectButton")->isEnabled()) << "idle";

  // Arming runs its checks first: busy, and the button follows at once.
  bool armed = false;
  rig.model().armRecordingCountdown(1, false, [&] { armed = true; });
  ASSERT_TRUE(rig.model().isBusy());
  EXPECT_FALSE(item("openProjectButton")->isEnabled()) << "busy";
  EXPECT_TRUE(item("showLibraryButton")->isEnabled()) << "busy";

  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return armed; }));
  ASSERT_TRUE(rig.road.countDown(1));
  ASSERT_TRUE(rig.model().isRecording());
  settle();
  EXPECT_FALSE(item("openProjectButton")->isEnabled()) << "recording";
  EXPECT_TRUE(item("showLibraryButton")->isEnabled()) << "recording";
  click("openProjectButton");
  EXPECT_TRUE(chooser.asked.empty());
}

TEST_F(EditorTabViewTest, InANarrowWindowEachRowTurnsIntoAColumnOnItsOwn) {
  ASSERT_TRUE(open(1080));
  const int horizontal = 0;
  const int vertical = 1;
  QQuickItem* readouts = item("readouts");
  QQuickItem* steps = item("steps");
  ASSERT_NE(readouts, nullptr);
  ASSERT_NE(steps, nullptr);
  const double actionsWidth = item("openProjectButton")->implicitWidth() + 10 + item("showLibraryButton")->implicitWidth();
  const double stripsWidth = std::min(readouts->property("rowIdealWidth").toDouble(), steps->property("rowIdealWidth").toDouble());
  ASSERT_LT(actionsWidth + 40, stripsWidth);
  ASSERT_GE(readouts->width(), std::max(readouts->property("rowIdealWidth").toDouble(), steps->property("rowIdealWidth").toDouble()));

  // Too narrow for the strips, wide enough for the buttons side by side; then too narrow for those.
  struct Case {
    const char* name;
    double rowsWidth;
    int stripsAxis;
    const char* actions;
  };
  for (const Case c : {Case{"strips stacked", actionsWidth + 20, vertical, "actionsRow"},
                       Case{"all stacked", actionsWidth - 20, vertical, "actionsColumn"},
                       Case{"wide again", stripsWidth + 20, horizontal, "actionsRow"}}) {
    SCOPED_TRACE(c.name);
    window().setWidth(static_cast<int>(std::lround(window().width() - readouts->width() + c.rowsWidth)));
    // On an X server the new size arrives with the server's answer, later under load.
    const bool sized = QTest::qWaitFor([&] {
      settle();
      return std::abs(readouts->width() - c.rowsWidth) <= 20;
    }, 3000);
    ASSERT_NEAR(readouts->width(), c.rowsWidth, 20) << (sized ? "" : "the window kept its width");
    EXPECT_EQ(readouts->property("axis").toInt(), c.stripsAxis);
    EXPECT_EQ(steps->property("axis").toInt(), c.stripsAxis);
    EXPECT_NE(find(c.actions), nullptr);
  }
  QQuickItem* open = item("openProjectButton");
  QQuickItem* library = item("showLibraryButton");
  EXPECT_EQ(library->mapToScene({0, 0}).y(), open->mapToScene({0, 0}).y());
}

TEST_F(EditorTabViewTest, AnOpenProjectShowsTheEditorWithTheRecordersFlagsUntilARecordingStarts) {
  ASSERT_TRUE(open(1280));
  chooser.answer = rig.road.fixture.writeProject("Demo");
  click("openProjectButton");
  ASSERT_TRUE(waitFor([&] { return find("editorWorkspaceView") != nullptr; }));
  settle();
  QQuickItem* view = item("editorWorkspaceView");
  EXPECT_EQ(find("editorEmptyState"), nullptr);
  EXPECT_EQ(item("stageBadge")->property("title").toString(), QStringLiteral("EDITING"));
  EXPECT_GT(view->height(), 0);
  EXPECT_EQ(view->property("workspace").value<QObject*>(), rig.model().editorWorkspace());
  EXPECT_EQ(view->property("shortcutManager").value<QObject*>(), &shortcuts);
  EXPECT_EQ(view->property("canExport").toBool(), rig.model().canExportLatestSession());
  EXPECT_FALSE(view->property("isBusy").toBool());
  EXPECT_FALSE(view->property("isPreviewUndocked").toBool());

  // The two-way maximised flag: the view's request reaches the window, and back.
  QMetaObject::invokeMethod(view, "togglePreviewMaximized");
  settle();
  EXPECT_TRUE(rig.view->isEditorPreviewMaximized());
  EXPECT_TRUE(view->property("isPreviewMaximized").toBool());
  rig.view->setEditorPreviewMaximized(false);
  EXPECT_FALSE(view->property("isPreviewMaximized").toBool());

  // The view's actions go to the host.
  QMetaObject::invokeMethod(view, "openShortcutSettingsRequested");
  EXPECT_EQ(rig.openedWindows, std::vector<QString>{QStringLiteral("settings-window")});
  chooser.answer.reset();
  QMetaObject::invokeMethod(view, "openProjectRequested");
  EXPECT_EQ(chooser.asked.size(), 2u);

  // Another project replaces the workspace in the same view.
  chooser.answer = rig.road.fixture.writeProject("Other");
  QMetaObject::invokeMethod(view, "openProjectRequested");
  EditorWorkspaceModel* const first = rig.model().editorWorkspace();
  ASSERT_TRUE(waitFor([&] { return rig.model().editorWorkspace() != first; }));
  settle();
  EXPECT_EQ(item("editorWorkspaceView")->property("workspace").value<QObject*>(), rig.model().editorWorkspace());

  // A recording closes the project: the empty state comes back.
  ASSERT_TRUE(rig.road.record());
  settle();
  EXPECT_EQ(rig.model().editorWorkspace(), nullptr);
  ASSERT_TRUE(waitFor([&] { return find("editorWorkspaceView") == nullptr; }));
  EXPECT_NE(find("editorEmptyState"), nullptr);
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// The inspector lies inside the tab in both layouts: side by side it fills the height the tab
// leaves below the toolbar (not the window's), stacked it is as wide as the editor, never wider.
TEST_F(EditorTabViewTest, TheInspectorFitsTheTabSideBySideAndStacked) {
  ASSERT_TRUE(openDemo(1280, 1100, "inspectorSection"));
  QQuickItem* tab = item("editorTab");
  const auto rect = sceneFrame;

  struct Case {
    const char* name;
    int width;
    bool sideBySide;
  };
  for (const Case c : {Case{"side by side", 1280, true}, Case{"stacked", 1000, false}}) {
    SCOPED_TRACE(c.name);
    window().setWidth(c.width);
    QQuickItem* view = item("editorWorkspaceView");
    QQuickItem* inspector = item("inspectorSection");
    // On an X server the new size arrives with the server's answer, later under load.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      settle();
      return view->property("viewState").value<QObject*>()->property("isSideBySide").toBool() == c.sideBySide &&
             std::abs(rect(tab).right() - (c.width - 10)) <= 1;
    }, 3000));
    const QRectF shown = rect(tab);
    const QRectF column = rect(inspector);
    EXPECT_GE(column.left(), shown.left());
    EXPECT_LE(column.right(), shown.right() + 0.5);
    if (c.sideBySide) {
      // The preview column is shorter than this window: the inspector ends where the tab's
      // content does, above its 18-point foot.
      ASSERT_LT(item("previewSection")->height(), inspector->height());
      EXPECT_NEAR(column.bottom(), shown.bottom() - 18, 1);
    } else {
      EXPECT_DOUBLE_EQ(inspector->width(), view->width());
      QQuickItem* utilities = findDescendant(inspector, QStringLiteral("utilitiesButton"));
      ASSERT_NE(utilities, nullptr);
      EXPECT_LE(rect(utilities).right(), shown.right());
    }
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// A maximised preview in a maximised 1916 x 1050 window: the canvas grows only as far as the
// window's bars, the toolbar and the cards leave room, so Play and the trim card stay inside the
// window and nothing has to scroll the toolbar away to reach them.
TEST_F(EditorTabViewTest, AMaximisedPreviewKeepsTheTransportInsideTheWindow) {
  ASSERT_TRUE(openDemo(1916, 1050, "playPauseButton"));
  const auto rect = sceneFrame;
  QQuickItem* canvas = item("stageBody");
  rig.view->setEditorPreviewMaximized(true);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    settle();
    return std::abs(window().height() - 1050) <= 1 && canvas->height() > 336;
  }, 3000));
  settle();

  const QRectF tab = rect(item("editorTab"));
  EXPECT_LE(tab.bottom(), window().height());
  for (const char* name : {"playPauseButton", "trimEditor", "timelineWorkbenchCard"}) {
    SCOPED_TRACE(name);
    EXPECT_LE(rect(item(name)).bottom(), tab.bottom()) << "canvas " << canvas->height();
  }
  EXPECT_GE(rect(item("toolbar")).top(), tab.top());
  EXPECT_DOUBLE_EQ(item("editorTab")->property("contentItem").value<QQuickItem*>()->property("contentY").toDouble(), 0);
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// An export started from the keyboard while the focus sits low in the editor (the view scrolled
// down to it) ends with its "Export complete" card inside the part of the tab that shows, though
// the card lies above the editor and the focus stays where it was.
TEST_F(EditorTabViewTest, TheExportCompleteCardComesIntoSightAfterAKeyboardExport) {
  ASSERT_TRUE(openDemo(1280, 480, "startHandle"));
  ASSERT_TRUE(app::testing::activateWindow(&window()));
  settle();
  QQuickItem* tab = item("editorTab");
  auto* flickable = tab->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(flickable, nullptr);

  QQuickItem* low = item("startHandle");
  low->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(waitFor([&] { return flickable->property("contentY").toDouble() > 0; }))
      << "the handle showed without scrolling: the window is too tall for the case";

  rig.road.fixture.exporter->holdUntilReleased = true;
  QTest::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([&] { return host->isExporting(); })) << "Ctrl+E started no export";
  // The user looks at the editor again while the export runs.
  low->forceActiveFocus(Qt::TabFocusReason);
  settle();
  rig.road.fixture.exporter->release();
  ASSERT_TRUE(waitFor([&] { return !host->isExporting(); }));

  // The card's heading, whichever of its arrangements shows.
  const auto saysComplete = [](QQuickItem* card) {
    std::vector<QQuickItem*> pending{card};
    while (!pending.empty()) {
      QQuickItem* next = pending.back();
      pending.pop_back();
      if (next->isVisible() && next->property("text").toString() == QLatin1String("Export complete")) return true;
      const QList<QQuickItem*> children = next->childItems();
      pending.insert(pending.end(), children.begin(), children.end());
    }
    return false;
  };
  QQuickItem* card = nullptr;
  ASSERT_TRUE(waitFor([&] {
    card = find("editorFeedback");
    return card != nullptr && saysComplete(card);
  })) << rig.model().statusMessage().toStdString();
  settle();
  const QRectF shown = sceneFrame(tab);
  const QRectF cardFrame = sceneFrame(card);
  EXPECT_GE(cardFrame.top(), shown.top() - 0.5);
  EXPECT_LE(cardFrame.bottom(), shown.bottom() + 0.5);
  EXPECT_TRUE(low->hasActiveFocus());
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// The editor takes the tab's height below the feedback card, and follows the card's height at once:
// read from where the column placed the editor, it lagged the card by a layout pass, and the
// column's height fed back into itself (a polish loop) when the card came after a take's stop.
TEST_F(EditorTabViewTest, TheEditorFollowsTheFeedbackCardsHeightAtOnce) {
  ASSERT_TRUE(openDemo(1280, 900, "inspectorSection"));
  rig.road.fixture.exporter->holdUntilReleased = true;
  host->exportProject();
  QQuickItem* card = nullptr;
  ASSERT_TRUE(waitFor([&] {
    card = find("editorFeedback");
    return card != nullptr && card->height() > 0;
  }));
  settle();
  QQuickItem* tab = item("editorTab");
  QQuickItem* view = item("editorWorkspaceView");
  const auto belowCard = [&] {
    return tab->property("availableHeight").toDouble() - 18 - (card->implicitHeight() + 12);
  };
  EXPECT_DOUBLE_EQ(view->property("availableHeight").toDouble(), belowCard());

  // The card grows (its detail wraps): the editor shrinks in the same turn, before any layout.
  card->setProperty("implicitHeight", card->implicitHeight() + 48);
  EXPECT_DOUBLE_EQ(view->property("availableHeight").toDouble(), belowCard());
  settle();
  auto* flickable = tab->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(flickable, nullptr);
  EXPECT_LE(flickable->property("contentHeight").toDouble(), tab->property("availableHeight").toDouble() + 0.5)
      << "the editor and its card fill the tab without scrolling";
  rig.road.fixture.exporter->release();
  ASSERT_TRUE(waitFor([&] { return !host->isExporting(); }));
  settle();
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// A control scrolled to the very foot of the tab takes a press there: no hidden scroll bar along
// the tab's bottom edge (the content is as wide as the tab, so it never scrolls sideways) catches
// it. The trim bar's scrubber, its middle 3 points above the foot, moves the playhead.
TEST_F(EditorTabViewTest, AControlAtTheFootOfTheScrolledTabTakesAPressThere) {
  ASSERT_TRUE(openDemo(1280, 480, "scrubArea"));
  settle();
  QQuickItem* tab = item("editorTab");
  auto* flickable = tab->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(flickable, nullptr);
  QQuickItem* scrubber = find("scrubArea");
  QQuickItem* trim = find("trimEditor");
  ASSERT_TRUE(scrubber != nullptr && trim != nullptr);
  ASSERT_TRUE(waitFor([&] { return trim->property("duration").toDouble() > 1; }));
  const double foot = sceneFrame(tab).bottom();
  const auto pressPoint = [&] { return scrubber->mapToScene(QPointF(scrubber->width() * 0.75, scrubber->height() / 2)); };
  const double scrolled = flickable->property("contentY").toDouble() + pressPoint().y() - (foot - 3);
  ASSERT_GT(scrolled, 0) << "the scrubber shows well above the foot: the window is too tall for the case";
  flickable->setProperty("contentY", scrolled);
  settle();
  const QPointF at = pressPoint();
  ASSERT_NEAR(at.y(), foot - 3, 1) << "the tab did not scroll the scrubber to its foot";

  const double before = trim->property("playhead").toDouble();
  QTest::mouseClick(&window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
  settle();
  EXPECT_GT(trim->property("playhead").toDouble(), before + 0.5 * trim->property("duration").toDouble() - 0.1)
      << "the press at the foot of the tab did not reach the scrubber";
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// A picture annotation pointing at a 16 x 16 PNG without its end in a file of 2000 MB (a few
// kilobytes of disk), or at one whose text inflates to a gigabyte, leaves the window answering:
// no turn of its event loop waits longer than a few frames while the picture is checked and the
// preview drawn. Read whole, the first once held the window for minutes.
TEST_F(EditorTabViewTest, APictureAnnotationOfAFileOfGigabytesLeavesTheWindowAnswering) {
  ASSERT_TRUE(openDemo(1280, 800, "playPauseButton"));
  ASSERT_TRUE(chooser.answer);
  const fs::path assets = *chooser.answer / "Assets";
  fs::create_directories(assets);
  const std::vector<std::uint8_t> plain = ::zividadaz::testing::solidColourPng(16, 16, 0.9, 0.5, 0.1);
  ::zividadaz::testing::writeWithoutEndInSparseFile(assets / "sparse.png", plain, 12, std::uint64_t{2000} << 20);
  ::zividadaz::testing::writeBytes(assets / "text.png",
                                   ::zividadaz::testing::withCompressedChunk(plain, "zTXt", std::uint64_t{1} << 30));
  EditorWorkspaceModel& workspace = *rig.model().editorWorkspace();
  workspace.setPreviewPlayhead(1);
  settle();

  for (const char* path : {"Assets/sparse.png", "Assets/text.png"}) {
    SCOPED_TRACE(path);
    // The longest wait between two turns of the event loop, which a timer of 5 ms measures.
    QElapsedTimer sinceTurn;
    qint64 longestWait = 0;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
      longestWait = std::max(longestWait, sinceTurn.restart());
    });
    workspace.addAnnotation(AnnotationType::image, 0, 2, "");
    AnnotationRegion region = workspace.annotationRegions().back();
    region.imagePath = path;
    sinceTurn.start();
    turns.start(5);
    workspace.updateAnnotation(region);
    QTest::qWait(1500);
    turns.stop();
    EXPECT_LT(longestWait, 250) << "the window waited " << longestWait << " ms at once";
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// While an export runs, its card's stage message changes under the same heading; a user who has
// scrolled down to the editor meanwhile stays where they are. Only the outcome comes into sight.
TEST_F(EditorTabViewTest, AStageMessageLeavesTheScrolledEditorWhereItIs) {
  ASSERT_TRUE(openDemo(1280, 480, "startHandle"));
  ASSERT_TRUE(app::testing::activateWindow(&window()));
  settle();
  auto* flickable = item("editorTab")->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(flickable, nullptr);
  const auto contentY = [&] { return flickable->property("contentY").toDouble(); };

  rig.road.fixture.exporter->holdUntilReleased = true;
  QTest::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(waitFor([&] { return host->isExporting() && find("editorFeedback") != nullptr; }));
  settle();
  item("startHandle")->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(waitFor([&] { return contentY() > 0; })) << "the handle showed without scrolling";
  settle();
  const double scrolled = contentY();

  rig.road.fixture.exporter->report(0.75, "Encoding the last frames");
  ASSERT_TRUE(waitFor([&] {
    const WorkflowFeedbackInsightValue shownInsight = rig.view->feedbackInsight();
    return shownInsight.title() == QLatin1String("Export in progress") &&
           shownInsight.message() == QLatin1String("Encoding the last frames");
  })) << rig.exportRun().exportProgressMessage().toStdString();
  settle();
  EXPECT_DOUBLE_EQ(contentY(), scrolled);

  rig.road.fixture.exporter->release();
  ASSERT_TRUE(waitFor([&] { return !host->isExporting(); }));
  EXPECT_TRUE(waitFor([&] { return contentY() == 0; })) << "the outcome stayed out of sight";
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// The texts drawn inside `page` (visible, not empty) that lie under `frame`, both in the scene.
QStringList textsUnder(QQuickItem* page, QRectF frame) {
  QStringList found;
  std::vector<QQuickItem*> pending{page};
  while (!pending.empty()) {
    QQuickItem* next = pending.back();
    pending.pop_back();
    if (!next->isVisible() || next->opacity() <= 0) continue;
    if (next->inherits("QQuickText") && !next->property("text").toString().isEmpty() &&
        next->mapRectToScene(QRectF(0, 0, next->width(), next->height())).intersects(frame)) {
      found.push_back(next->property("text").toString());
    }
    const QList<QQuickItem*> children = next->childItems();
    pending.insert(pending.end(), children.begin(), children.end());
  }
  return found;
}

// A countdown's clock belongs to the Record tab: in no frame of the cross-fade between the tabs,
// going to the Editor or coming back, is it drawn over the Editor's texts; once the Record tab
// shows alone, so does its clock.
TEST_F(EditorTabViewTest, TheCountdownsClockIsNeverDrawnOverTheEditorWhileTheTabsCrossFade) {
  ASSERT_TRUE(openDemo(1200, 800, "playPauseButton"));
  MotionPreference::shared().setReduceMotion(false);
  QQuickItem* recordTab = item("recordTab");
  QQuickItem* editorTab = item("editorTab");
  rig.view->selectTab(0);
  ASSERT_TRUE(waitFor([&] { return !editorTab->isVisible() && recordTab->opacity() == 1; }));
  click("heroRecordButton");
  ASSERT_TRUE(waitFor([&] { return rig.model().countdownRemainingSeconds().has_value(); }));
  settle();
  QQuickItem* clock = item("masterClock");
  ASSERT_TRUE(clock->isVisible());
  ASSERT_DOUBLE_EQ(clock->opacity(), 1);

  // Every frame drawn while both tabs show, as it is drawn.
  int crossFadeFrames = 0;
  QStringList covered;
  const auto connection = QObject::connect(&window(), &QQuickWindow::afterAnimating, [&] {
    if (!recordTab->isVisible() || !editorTab->isVisible()) return;
    ++crossFadeFrames;
    for (const char* name : {"masterClock", "recordingClock"}) {
      QQuickItem* shownClock = find(name);
      if (shownClock == nullptr || !shownClock->isVisible() || shownClock->opacity() <= 0) continue;
      for (const QString& text : textsUnder(editorTab, sceneFrame(shownClock))) covered.push_back(text);
    }
  });
  for (const int tab : {1, 0}) {
    SCOPED_TRACE(tab);
    crossFadeFrames = 0;
    rig.view->selectTab(tab);
    ASSERT_TRUE(waitFor([&] { return tab == 1 ? !recordTab->isVisible() : !editorTab->isVisible(); }));
    EXPECT_GT(crossFadeFrames, 0) << "no frame was drawn while the tabs cross-faded";
    EXPECT_TRUE(covered.isEmpty()) << covered.join(QStringLiteral(" | ")).toStdString();
    covered.clear();
  }
  QObject::disconnect(connection);
  EXPECT_TRUE(clock->isVisible());
  EXPECT_DOUBLE_EQ(clock->opacity(), 1);
  click("heroRecordButton");
  EXPECT_FALSE(rig.model().countdownRemainingSeconds());
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// A cancelled export's card belongs to its project: another project opened takes it away.
TEST_F(EditorTabViewTest, ACancelledExportsCardGoesWhenAnotherProjectOpens) {
  ASSERT_TRUE(openDemo(1280, 800, "playPauseButton"));
  rig.road.fixture.exporter->holdUntilReleased = true;
  host->exportProject();
  ASSERT_TRUE(waitFor([&] { return host->isExporting(); }));
  host->cancelExport();
  rig.road.fixture.exporter->release();
  ASSERT_TRUE(waitFor([&] { return !host->isExporting(); }));
  const auto cardTitle = [&] {
    QQuickItem* card = find("editorFeedback");
    return card != nullptr && card->isVisible() ? visibleText(card, "title") : QString();
  };
  ASSERT_TRUE(waitFor([&] { return cardTitle() == QLatin1String("Export stopped"); })) << cardTitle().toStdString();

  chooser.answer = rig.road.fixture.writeProject("Another");
  host->chooseProjectToOpen();
  ASSERT_TRUE(waitFor([&] {
    return rig.model().activeProjectURL() == std::optional<fs::path>(*chooser.answer) && !rig.model().isBusy();
  }));
  settle();
  EXPECT_TRUE(waitFor([&] { return cardTitle() != QLatin1String("Export stopped"); })) << cardTitle().toStdString();
  QTest::qWait(300);  // and it does not come back
  EXPECT_NE(cardTitle(), QStringLiteral("Export stopped"));
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// A take whose microphone file was cut inside its first fragment header fails its export as
// damaged, and the card offers the way its advice names: the microphone muted (one undoable step)
// and the take exported again through the application's own exporter, read back with ffprobe.
// A damaged camera file's card names the Camera PiP switch instead, and offers no action.
TEST_F(EditorTabViewTest, TheCardOfADamagedMicrophoneMutesItAndExportsTheTakeAndACameraOneNamesItsSwitch) {
  rig.road.fixture.exportThrough = RecorderAppModelFactory::standard().makeOneClickExporter(RecorderExporterSettings{});
  ASSERT_TRUE(open(1280));
  window().setHeight(800);
  const fs::path project = rig.road.fixture.writeProject("Damaged");
  ::zividadaz::testing::writeTestClip(project / "screen.mov", {.durationSeconds = 2});
  const ::zividadaz::testing::TestClipOptions microphone{
      .durationSeconds = 2, .withVideo = false, .channels = 1, .fragmented = true};
  const ::zividadaz::testing::TestClipOptions camera{.durationSeconds = 2, .withAudio = false, .fragmented = true};
  ::zividadaz::testing::writeTestClip(project / "mic_audio.m4a", microphone);
  ::zividadaz::testing::writeTestClip(project / "camera.mov", camera);
  ::zividadaz::testing::cutIntoBox(project / "mic_audio.m4a", "moof", 0, 4);
  chooser.answer = project;
  click("openProjectButton");
  ASSERT_TRUE(waitFor([&] { return rig.model().editorWorkspace() != nullptr && !rig.model().isBusy(); }));
  EditorWorkspaceModel& workspace = *rig.model().editorWorkspace();
  // Exports, and the failure card's detail line once it shows (empty when none does).
  const auto detailOfFailure = [&] {
    host->exportProject();
    const bool failed = exportEnded() && cardSays("Export failed");
    return failed ? visibleText(card(), "detail") : QString();
  };

  const QString detail = detailOfFailure();
  EXPECT_TRUE(detail.startsWith(QStringLiteral("Export failed: the microphone recording (mic_audio.m4a) is damaged: ")))
      << detail.toStdString() << rig.model().statusMessage().toStdString();
  EXPECT_TRUE(detail.contains(QStringLiteral("Mute the microphone track"))) << detail.toStdString();
  // The whole take, with the screen movie's own sound.
  expectMutesAndExports("Mute Microphone and Export", AudioTrackRole::microphone, 2);
  if (::testing::Test::HasFatalFailure()) return;

  // The camera file cut the same way, with the picture-in-picture on.
  ::zividadaz::testing::writeTestClip(project / "mic_audio.m4a", microphone);
  ::zividadaz::testing::cutIntoBox(project / "camera.mov", "moof", 0, 4);
  CameraPiPEdits(workspace).setCameraPiPEnabled(true);
  const QString cameraDetail = detailOfFailure();
  EXPECT_TRUE(cameraDetail.startsWith(QStringLiteral("Export failed: the camera recording (camera.mov) is damaged: ")))
      << cameraDetail.toStdString() << rig.model().statusMessage().toStdString();
  EXPECT_TRUE(cameraDetail.contains(QStringLiteral("Choose Off in the Camera PiP module"))) << cameraDetail.toStdString();
  EXPECT_EQ(visibleDescendant(card(), "actionButton"), nullptr);
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// A take whose screen movie was cut inside a later fragment's header, as a copy that stopped there
// leaves it: its pictures read up to the cut, but its sound fails the export as damaged. The card
// offers the way its advice names: the system audio muted (one undoable step) and the take
// exported again through the application's own exporter, which gives what the movie holds up to
// the cut, read back with ffprobe.
TEST_F(EditorTabViewTest, TheCardOfADamagedSystemAudioMutesItAndExportsWhatTheScreenMovieHolds) {
  // Cut into the third fragment's header.
  const QString detail = exportOfACutScreenMovie(
      [](const fs::path& movie) { ::zividadaz::testing::cutIntoBox(movie, "moof", 0.5, 24); });
  EXPECT_TRUE(detail.startsWith(QStringLiteral("Export failed: the system audio (screen.mov) is damaged: ")))
      << detail.toStdString();
  EXPECT_TRUE(detail.contains(QStringLiteral("Mute the system audio track"))) << detail.toStdString();
  // The two whole fragments' pictures, with the microphone's sound, which stays as it was.
  expectMutesAndExports("Mute System Audio and Export", AudioTrackRole::system, 2);
  EXPECT_FALSE(rig.model().editorWorkspace()->audioMix().style(AudioTrackRole::microphone).muted);
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// The same movie cut inside the last picture of a fragment: its sound, which comes after the
// pictures, stops earlier and may be read first, but muting it would leave pictures missing. The
// card names the screen recording, advises a trim, and offers no mute.
TEST_F(EditorTabViewTest, TheCardOfAScreenMovieCutInsideItsPicturesAdvisesATrimAndOffersNoMute) {
  const QString detail = exportOfACutScreenMovie([](const fs::path& movie) {
    ::zividadaz::testing::cutInsideLastPacketBefore(movie, ::zividadaz::testing::DamagedStream::video, 2.95);
  });
  EXPECT_TRUE(detail.startsWith(QStringLiteral("Export failed: the screen recording (screen.mov) is damaged: ")))
      << detail.toStdString();
  EXPECT_TRUE(detail.contains(QStringLiteral("Trim the recording to end before the damaged part"))) << detail.toStdString();
  EXPECT_EQ(visibleDescendant(card(), "actionButton"), nullptr);
  EXPECT_FALSE(rig.model().editorWorkspace()->audioMix().style(AudioTrackRole::system).muted);
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

}  // namespace editor_tab_view_test
}  // namespace zividadaz::app
