// Long inspector lists built in view: a zoom row, a speed card or a background tile that may be in the window as
// its module is made is built with it, the others in the frames after; once all are built the
// module is as tall as when everything was built at once, and an edit refreshes a late-built
// entry in place.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAccessible>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickWindow>
#include <QQuickItem>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/inspector/InspectorViewport.h"
#include "app/editor/inspector/ModuleRehearsalStage.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/LongRecording.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::app {
namespace inspector_viewport_view_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::waitFor;
using zividadaz::testing::WorkspaceFixture;

constexpr double kSeconds = 20;  // the long recording's 48 zoom segments
constexpr int kPictures = 30;
constexpr int kSpeedRegions = 12;

// Items under `root` whose name starts with `prefix`, and how many of them hold a child named
// `part` (the entry's content is built).
struct Entries {
  int all = 0;
  int built = 0;
};
void countEntries(QQuickItem* root, const QString& prefix, const QString& part, Entries& entries) {
  if (root->objectName().startsWith(prefix)) {
    ++entries.all;
    if (part.isEmpty() || findDescendant(root, part) != nullptr) ++entries.built;
    return;
  }
  for (QQuickItem* child : root->childItems()) countEntries(child, prefix, part, entries);
}

// One module over a project with 48 zoom segments, 12 speed regions and 30 pictures of its own, in a window 420
// high. With `incubates`, the engine incubates through the window, as the application's engine
// does; without, every part is built at once. With `groupsOpen`, the modules' advanced groups are
// open.
struct ModuleScene {
  ModuleScene(const char* module, bool incubates, bool groupsOpen = false) {
    std::filesystem::create_directories(fixture.root() / "Backgrounds");
    const std::vector<std::uint8_t> png = zividadaz::testing::solidColourPng(8, 8, 0.2, 0.4, 0.8);
    for (int i = 0; i < kPictures; ++i) {
      zividadaz::testing::writeText(fixture.root() / "Backgrounds" / ("picture-" + std::to_string(100 + i) + ".png"),
                                    std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }
    EditsDocument edits;
    edits.timeline = zividadaz::testing::longRecordingTimeline(kSeconds);
    std::vector<SpeedRegion> regions;
    for (int i = 0; i < kSpeedRegions; ++i) {
      regions.push_back(SpeedRegion::make({.id = Uuid::random(), .startTime = 1.5 * i, .endTime = 1.5 * i + 0.8}));
    }
    edits.timeline.speedTrack = SpeedTrack::make(std::move(regions));
    model = fixture.open(zividadaz::testing::longRecordingEvents(kSeconds), std::move(edits));
    viewState.setWorkspace(model.get());
    viewState.setProperty("isCursorAdvancedExpanded", groupsOpen);
    scene = std::make_unique<QmlScene>(
        QStringLiteral("Loader { objectName: \"moduleLoader\"; active: false; x: 10; y: 10; width: 332\n"
                       "  sourceComponent: Component { %1 { objectName: \"module\"; workspace: testWorkspace;"
                       " viewState: testViewState; moduleDescription: \"What the module does.\"; reduceMotion: true } } }")
            .arg(QString::fromLatin1(module)),
        QSize(352, 420), QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), model.get());
          engine.rootContext()->setContextProperty(QStringLiteral("testViewState"), &viewState);
        });
    if (!scene->errors().isEmpty()) return;
    if (incubates) qmlEngine(scene->window())->setIncubationController(scene->window()->incubationController());
    scene->item(QStringLiteral("moduleLoader"))->setProperty("active", true);
  }

  QQuickItem* module() const { return scene->item(QStringLiteral("module")); }
  Entries entries(const char* prefix, const char* part) const {
    Entries counted;
    countEntries(module(), QString::fromLatin1(prefix), QString::fromLatin1(part), counted);
    return counted;
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  EditorViewState viewState;
  std::unique_ptr<QmlScene> scene;
};

TEST(InspectorViewportViewTest, APointMayShowWhileAboveTheWindowsBottomEdgeAndEveryClipsBottom) {
  QmlScene scene(QStringLiteral("Item { objectName: \"shown\"; y: 100; width: 10; height: 10 }\n"
                                "Item { objectName: \"scrolled\"; y: -500; width: 10; height: 10 }\n"
                                "Item { y: 20; width: 10; height: 100; clip: true\n"
                                "  Item { width: 10; height: 400\n"
                                "    Item { objectName: \"clipped\"; y: 30; width: 10; height: 10 } } }\n"
                                "Item { y: 20; width: 10; height: 100\n"
                                "  Item { objectName: \"unclipped\"; y: 30; width: 10; height: 10 } }\n"
                                "Item { y: 20; width: 10; height: 0; clip: true\n"
                                "  Item { objectName: \"notLaidOut\"; y: 30; width: 10; height: 10 } }"),
                 QSize(100, 300));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  struct Case {
    const char* item;
    double offset;
    bool shows;
  };
  for (const Case& c : {Case{"shown", 0, true}, Case{"shown", 199, true}, Case{"shown", 200, false},
                        Case{"scrolled", 799, true}, Case{"scrolled", 800, false},
                        // The clip's bottom is at 120 in the window, the item's top at 50.
                        Case{"clipped", 69, true}, Case{"clipped", 70, false},
                        Case{"unclipped", 249, true}, Case{"unclipped", 250, false},
                        Case{"notLaidOut", 249, true}, Case{"notLaidOut", 250, false}}) {
    EXPECT_EQ(InspectorViewport::mayShow(scene.item(QString::fromLatin1(c.item)), c.offset), c.shows)
        << c.item << " " << c.offset;
  }
  // Rows from an item's top, each at least `pitch` below the one before: those starting above
  // the edge may show.
  struct RowsCase {
    const char* item;
    double pitch;
    int rows;
  };
  for (const RowsCase& c : {RowsCase{"shown", 50, 4}, RowsCase{"shown", 46, 5}, RowsCase{"clipped", 70, 1},
                            RowsCase{"clipped", 69, 2}, RowsCase{"scrolled", 100, 8}, RowsCase{"shown", 0, -1}}) {
    EXPECT_EQ(InspectorViewport::rowsThatMayShow(scene.item(QString::fromLatin1(c.item)), c.pitch), c.rows)
        << c.item << " " << c.pitch;
  }
  // Outside any window nothing is known: built at once.
  QQuickItem loose;
  EXPECT_TRUE(InspectorViewport::mayShow(&loose, 1e6));
  EXPECT_TRUE(InspectorViewport::mayShow(nullptr, 0));
  EXPECT_EQ(InspectorViewport::rowsThatMayShow(&loose, 46), -1);
  EXPECT_EQ(InspectorViewport::rowsThatMayShow(nullptr, 46), -1);
  // On a rehearsal stage what would show is the stage's viewport, from the stage's top.
  ModuleRehearsalStage stage;
  stage.setViewportHeight(100);
  QQuickItem module(&stage);
  QQuickItem row(&module);
  row.setY(30);
  EXPECT_TRUE(InspectorViewport::mayShow(&row, 69));
  EXPECT_FALSE(InspectorViewport::mayShow(&row, 70));
  EXPECT_TRUE(InspectorViewport::mayShow(&module, 99));
  EXPECT_FALSE(InspectorViewport::mayShow(&module, 100));
  EXPECT_EQ(InspectorViewport::rowsThatMayShow(&module, 46), 3);
  row.setY(120);
  EXPECT_EQ(InspectorViewport::rowsThatMayShow(&row, 46), 0);
}

// A module being replaced: the loaders still incubating their content (the late rows) drop it at
// once and build nothing in the frames after; what was built stays, and the loaders that do not
// incubate are left alone.
TEST(InspectorViewportViewTest, StoppingBuildingDropsOnlyWhatIsStillIncubating) {
  QmlScene scene(QStringLiteral("Loader { objectName: \"moduleLoader\"; active: false; width: 300\n"
                                "  sourceComponent: Column { objectName: \"module\"; width: 300\n"
                                "    Loader { objectName: \"built\"; sourceComponent: Rectangle { width: 10; height: 10 } }\n"
                                "    Loader { objectName: \"idle\"; active: false; asynchronous: true\n"
                                "      sourceComponent: Rectangle { width: 10; height: 10 } }\n"
                                "    Repeater { model: 40\n"
                                "      Loader { objectName: \"late\"; asynchronous: true\n"
                                "        sourceComponent: Column { Repeater { model: 20; Rectangle { width: 10; height: 4 } } } } } } }"),
                 QSize(320, 200));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQmlEngine* engine = qmlEngine(scene.window());
  engine->setIncubationController(scene.window()->incubationController());
  scene.item(QStringLiteral("moduleLoader"))->setProperty("active", true);
  QQuickItem* module = scene.item(QStringLiteral("module"));
  ASSERT_NE(module, nullptr);
  ASSERT_GT(engine->incubationController()->incubatingObjectCount(), 0);
  QQuickItem* built = scene.item(QStringLiteral("built"));
  auto* kept = built->property("item").value<QQuickItem*>();
  ASSERT_NE(kept, nullptr);

  const int stopped = InspectorViewport::stopBuilding(module);
  EXPECT_GT(stopped, 0);
  EXPECT_EQ(engine->incubationController()->incubatingObjectCount(), 0);
  scene.grab();
  scene.grab();
  int lateBuilt = 0;
  for (QQuickItem* column : module->childItems()) {
    if (column->objectName() == QStringLiteral("late") && column->property("item").value<QQuickItem*>() != nullptr) ++lateBuilt;
  }
  // Only those that finished before the stop hold content.
  EXPECT_EQ(lateBuilt, 40 - stopped);
  EXPECT_EQ(built->property("item").value<QQuickItem*>(), kept);
  EXPECT_FALSE(scene.item(QStringLiteral("idle"))->property("active").toBool());
  EXPECT_EQ(InspectorViewport::stopBuilding(module), 0);
  EXPECT_EQ(InspectorViewport::stopBuilding(nullptr), 0);
}

// Per module: the entries, the part an entry holds once built, and how many entries there are.
// `offeredLater`: the entries past the window come into the list after the first frame.
struct LazyCase {
  const char* module;
  const char* entry;
  const char* part;
  int count;
  bool offeredLater;
};
const LazyCase kLazyCases[] = {{"ZoomInspector", "zoomRow ", "header", 48, true},
                               {"FramingInspector", "tileSlot", "tileTitle", 7 + kPictures, false},
                               {"SpeedInspector", "slot Region ", "speedChips", kSpeedRegions, false}};

TEST(InspectorViewportViewTest, EntriesBelowTheFoldAreBuiltLaterAndTheModuleEndsAsTall) {
  for (const LazyCase& c : kLazyCases) {
    SCOPED_TRACE(c.module);
    // Without incubation every entry is built synchronously, those below the fold after the
    // module's first frame.
    ModuleScene atOnce(c.module, false);
    ASSERT_TRUE(atOnce.scene->errors().isEmpty()) << atOnce.scene->errors().toStdString();
    ASSERT_TRUE(waitFor([&] { return atOnce.entries(c.entry, c.part).built == c.count; }));

    ModuleScene inView(c.module, true);
    ASSERT_TRUE(inView.scene->errors().isEmpty()) << inView.scene->errors().toStdString();
    const Entries first = inView.entries(c.entry, c.part);
    if (c.offeredLater) {
      EXPECT_LT(first.all, c.count);
    } else {
      EXPECT_EQ(first.all, c.count);
    }
    EXPECT_GT(first.built, 0);
    EXPECT_LT(first.built, c.count);
    ASSERT_TRUE(waitFor([&] { return inView.entries(c.entry, c.part).built == c.count; }));
    EXPECT_EQ(inView.entries(c.entry, c.part).all, c.count);
    ASSERT_TRUE(waitFor([&] { return inView.module()->height() == atOnce.module()->height(); }))
        << inView.module()->height() << " vs " << atOnce.module()->height();
  }
}

// The row views of the Cursor module's open advanced group, in order.
QList<QQuickItem*> advancedRowViews(const ModuleScene& scene) {
  QQuickItem* content = findDescendant(scene.module(), QStringLiteral("content"));
  if (content == nullptr) return {};
  auto* column = content->property("item").value<QQuickItem*>();
  return column != nullptr ? column->childItems() : QList<QQuickItem*>{};
}
bool built(const QQuickItem* rowView) { return rowView->property("item").value<QQuickItem*>() != nullptr; }

TEST(InspectorViewportViewTest, TheCursorGroupBuildsItsRowsInTheWindowAtOnceAndTheRestLater) {
  ModuleScene atOnce("CursorInspector", false, true);
  ASSERT_TRUE(atOnce.scene->errors().isEmpty()) << atOnce.scene->errors().toStdString();
  atOnce.scene->grab();  // laid out
  ModuleScene inView("CursorInspector", true, true);
  ASSERT_TRUE(inView.scene->errors().isEmpty()) << inView.scene->errors().toStdString();

  // Where each row ends up when all are built says which rows the window shows as the module is made.
  const QList<QQuickItem*> laidOut = advancedRowViews(atOnce);
  const QList<QQuickItem*> first = advancedRowViews(inView);
  ASSERT_EQ(first.size(), laidOut.size());
  ASSERT_FALSE(first.isEmpty());
  const double windowHeight = atOnce.scene->window()->height();
  int present = 0;
  int late = 0;
  std::vector<bool> wasLate(static_cast<std::size_t>(first.size()), false);
  for (qsizetype i = 0; i < first.size(); ++i) {
    if (!laidOut[i]->isVisible()) continue;
    ++present;
    EXPECT_TRUE(built(laidOut[i])) << i;
    if (laidOut[i]->mapToScene(QPointF(0, 0)).y() < windowHeight) {
      EXPECT_TRUE(built(first[i])) << "row " << i << " is in the window";
    }
    if (!built(first[i])) {
      ++late;
      wasLate[static_cast<std::size_t>(i)] = true;
    }
  }
  EXPECT_GT(late, 0);
  EXPECT_LT(late, present);

  ASSERT_TRUE(waitFor([&] {
    const QList<QQuickItem*> rows = advancedRowViews(inView);
    return std::all_of(rows.begin(), rows.end(), [](QQuickItem* row) { return !row->isVisible() || built(row); });
  }));
  ASSERT_TRUE(waitFor([&] { return inView.module()->height() == atOnce.module()->height(); }))
      << inView.module()->height() << " vs " << atOnce.module()->height();
  // A late stepper is the same control: a step writes through its row and shows the new value.
  QQuickItem* lateStepper = nullptr;
  for (qsizetype i = 0; i < first.size(); ++i) {
    auto* item = first[i]->property("item").value<QQuickItem*>();
    if (wasLate[static_cast<std::size_t>(i)] && item != nullptr && item->property("canIncrement").toBool()) lateStepper = item;
  }
  ASSERT_NE(lateStepper, nullptr);
  const QString shown = lateStepper->property("formattedValue").toString();
  const double before = lateStepper->property("value").toDouble();
  QMetaObject::invokeMethod(lateStepper, "increase");
  EXPECT_GT(lateStepper->property("value").toDouble(), before);
  EXPECT_NE(lateStepper->property("formattedValue").toString(), shown);
}

TEST(InspectorViewportViewTest, AnEditRefreshesALateBuiltZoomRowInPlace) {
  ModuleScene scene("ZoomInspector", true);
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  // The last row comes into the list after the first frame, and is built asynchronously.
  EXPECT_EQ(scene.scene->item(QStringLiteral("zoomRow Move 48")), nullptr);
  ASSERT_TRUE(waitFor([&] { return scene.scene->item(QStringLiteral("zoomRow Move 48")) != nullptr; }));
  QQuickItem* last = scene.scene->item(QStringLiteral("zoomRow Move 48"));
  EXPECT_TRUE(last->property("asynchronous").toBool());
  ASSERT_TRUE(waitFor([&] { return findDescendant(last, QStringLiteral("header")) != nullptr; }));
  QQuickItem* header = findDescendant(last, QStringLiteral("header"));
  QQuickItem* toggle = findDescendant(last, QStringLiteral("enabledSwitch"));
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->property("checked").toBool());
  // Built late, the row still speaks like the others.
  QAccessibleInterface* chevron = QAccessible::queryAccessibleInterface(findDescendant(last, QStringLiteral("chevron")));
  ASSERT_NE(chevron, nullptr);
  EXPECT_EQ(chevron->text(QAccessible::Name), QStringLiteral("Expand"));
  EXPECT_EQ(chevron->role(), QAccessible::Button);

  scene.model->setZoomSegmentEnabled(scene.model->zoomSegments().back().id, false);
  EXPECT_EQ(scene.scene->item(QStringLiteral("zoomRow Move 48")), last);
  EXPECT_EQ(findDescendant(last, QStringLiteral("header")), header);
  EXPECT_FALSE(toggle->property("checked").toBool());
}

}  // namespace inspector_viewport_view_test
}  // namespace zividadaz::app
