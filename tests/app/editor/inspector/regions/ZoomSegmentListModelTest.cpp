// The Zoom module's rows over a workspace: the count, the generate title and the empty row, the
// row texts and stepper ranges, the playhead snaps, and rows that keep their place in the
// expanded set (and their index) while the track is regenerated and re-sorted.
#include "app/editor/inspector/regions/ZoomSegmentListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <limits>
#include <string>
#include <vector>

#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/inspector/regions/ZoomInspectorRows.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/EventFixtures.h"

namespace zividadaz::app {
namespace zoom_segment_list_model_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::mouseClick;
using zividadaz::testing::mouseMove;
using zividadaz::testing::WorkspaceFixture;
using Role = ZoomSegmentListModel::Role;

constexpr double kFrame = 1.0 / 60.0;

ZoomSegment segment(double start, double end, ZoomMode mode = ZoomMode::auto_,
                    ZoomTransitionStyle style = ZoomTransitionStyle::smooth) {
  return ZoomSegment::make({.id = Uuid::random(),
                            .startTime = start,
                            .endTime = end,
                            .focus = {0.5, 0.5},
                            .scale = 2,
                            .enabled = true,
                            .mode = mode,
                            .transitionStyle = style});
}

EditsDocument editsWith(std::vector<ZoomSegment> segments) {
  EditsDocument edits;
  edits.timeline.zoomTrack = ZoomTrack::make(std::move(segments));
  return edits;
}

// A take of 10 s with two clusters of clicks, far apart in time and place.
EventTimeline twoClickClusters() {
  return EventTimeline::make({mouseMove(0), mouseClick(1.0, 0, 0.2, 0.2), mouseClick(1.4, 0, 0.22, 0.2),
                              mouseClick(5.0, 0, 0.8, 0.7), mouseClick(5.5, 0, 0.8, 0.72), mouseMove(10)},
                             {}, {});
}

QVariant at(const ZoomSegmentListModel& rows, int row, int role) { return rows.index(row).data(role); }

TEST(ZoomSegmentListModelTest, TheCountTitleAndEmptyRowFollowTheTrack) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(twoClickClusters());
  ZoomSegmentListModel rows;
  EXPECT_EQ(rows.badgeText(), QStringLiteral("0 zooms"));  // no workspace yet
  rows.setWorkspace(model.get());
  EXPECT_TRUE(rows.isEmpty());
  EXPECT_EQ(rows.badgeText(), QStringLiteral("0 zooms"));
  EXPECT_EQ(rows.generateTitle(), QStringLiteral("Generate Zooms"));
  EXPECT_EQ(rows.emptyTitle(), QStringLiteral("No zoom moves yet"));

  QSignalSpy summary(&rows, &RegionListModel::summaryChanged);
  rows.generate();
  ASSERT_EQ(rows.count(), 2);
  EXPECT_GE(summary.count(), 1);
  EXPECT_EQ(rows.badgeText(), QStringLiteral("2 zooms"));
  EXPECT_EQ(rows.generateTitle(), QStringLiteral("Refresh Auto-Zoom"));
  // Both moves are one undo step.
  model->undo();
  EXPECT_TRUE(rows.isEmpty());
  EXPECT_FALSE(model->canUndo());

  model->redo();
  rows.remove(at(rows, 0, Role::IdRole).toString());
  EXPECT_EQ(rows.badgeText(), QStringLiteral("1 zoom"));
  EXPECT_EQ(rows.generateTitle(), QStringLiteral("Refresh Auto-Zoom"));
}

TEST(ZoomSegmentListModelTest, RowTextsNameTheMoveItsModeTransitionAndLength) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10), editsWith({segment(1, 2.5, ZoomMode::manual, ZoomTransitionStyle::snappy),
                                                              segment(4, 4.25, ZoomMode::auto_, ZoomTransitionStyle::gentle)}));
  ZoomSegmentListModel rows;
  rows.setWorkspace(model.get());
  EXPECT_EQ(at(rows, 0, Role::TitleRole).toString(), QStringLiteral("Move 1"));
  EXPECT_EQ(at(rows, 0, Role::DetailRole).toString(), QStringLiteral("Manual \u00B7 Snappy \u00B7 1.50s"));
  EXPECT_EQ(at(rows, 1, Role::TitleRole).toString(), QStringLiteral("Move 2"));
  EXPECT_EQ(at(rows, 1, Role::DetailRole).toString(), QStringLiteral("Auto \u00B7 Gentle \u00B7 0.25s"));
  EXPECT_EQ(at(rows, 1, Role::ModeRole).toString(), QStringLiteral("auto"));
  EXPECT_EQ(at(rows, 1, Role::TransitionRole).toString(), QStringLiteral("gentle"));

  const QVariantList transitions = ZoomSegmentListModel::transitionOptions();
  ASSERT_EQ(transitions.size(), 3);
  EXPECT_EQ(transitions[0].toMap().value("label").toString(), QStringLiteral("Gentle"));
  EXPECT_EQ(transitions[2].toMap().value("key").toString(), QStringLiteral("snappy"));
  EXPECT_EQ(ZoomSegmentListModel::modeOptions()[1].toMap().value("label").toString(), QStringLiteral("Manual"));
}

TEST(ZoomSegmentListModelTest, StepperRangesKeepTheMoveAFrameLongAndInsideTheTake) {
  struct Case {
    const char* name;
    double start, end, duration;
    RegionStepperRange startRange, endRange;
  };
  const Case cases[] = {
      {"inside", 2.0, 2.3, 10, {0, 2.3 - kFrame}, {2.0 + kFrame, 10}},
      {"within a frame of the end", 9.995, 10, 10, {0, 10 - kFrame}, {9.995 + kFrame, 9.995 + kFrame}},
      {"shorter than a frame at 0", 0, 0.01, 10, {0, 0}, {kFrame, 10}},
      {"take of no length", 0, 0, 0, {0, 0}, {kFrame, kFrame}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZoomSegment row = segment(c.start, c.end);
    EXPECT_EQ(ZoomInspectorRows::startRange(row), c.startRange);
    EXPECT_EQ(ZoomInspectorRows::endRange(row, c.duration), c.endRange);
  }

  // The rows carry them, and each write is clamped into them.
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10), editsWith({segment(2.0, 2.3)}));
  ZoomSegmentListModel rows;
  rows.setWorkspace(model.get());
  const QString id = at(rows, 0, Role::IdRole).toString();
  EXPECT_DOUBLE_EQ(at(rows, 0, Role::StartMaxRole).toDouble(), 2.3 - kFrame);
  EXPECT_DOUBLE_EQ(at(rows, 0, Role::EndMinRole).toDouble(), 2.0 + kFrame);
  EXPECT_DOUBLE_EQ(at(rows, 0, Role::EndMaxRole).toDouble(), 10);
  rows.setStart(id, 5);
  EXPECT_DOUBLE_EQ(model->zoomSegments()[0].startTime, 2.3 - kFrame);
  EXPECT_DOUBLE_EQ(model->zoomSegments()[0].endTime, 2.3);
  rows.setEnd(id, 99);
  EXPECT_DOUBLE_EQ(model->zoomSegments()[0].endTime, 10);
  // One write, one undo step.
  model->undo();
  EXPECT_DOUBLE_EQ(model->zoomSegments()[0].endTime, 2.3);
  EXPECT_DOUBLE_EQ(model->zoomSegments()[0].startTime, 2.3 - kFrame);
}

TEST(ZoomSegmentListModelTest, PlayheadSnapsKeepAFrameBetweenTheBounds) {
  struct Case {
    const char* name;
    double playhead;
    bool start;  // "Start = Playhead", else "End = Playhead"
    double expectedStart, expectedEnd;
  };
  const Case cases[] = {
      {"start after the end", 6, true, 3 - kFrame, 3},
      {"start at 0", 0, true, 0, 3},
      {"end before the start", 1, false, 2, 2 + kFrame},
      {"end at the take's end", 10, false, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceFixture fixture;
    const auto model = fixture.open(eventsUntil(10), editsWith({segment(2, 3)}));
    ZoomSegmentListModel rows;
    rows.setWorkspace(model.get());
    model->setPreviewPlayhead(c.playhead);
    const QString id = at(rows, 0, Role::IdRole).toString();
    c.start ? rows.startToPlayhead(id) : rows.endToPlayhead(id);
    EXPECT_DOUBLE_EQ(model->zoomSegments()[0].startTime, c.expectedStart);
    EXPECT_DOUBLE_EQ(model->zoomSegments()[0].endTime, c.expectedEnd);
  }
}

TEST(ZoomSegmentListModelTest, ControlsWriteTheirFieldAndUnknownIdsOrKeysNothing) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10), editsWith({segment(2, 3)}));
  ZoomSegmentListModel rows;
  rows.setWorkspace(model.get());
  const QString id = at(rows, 0, Role::IdRole).toString();

  rows.setEnabled(id, false);
  EXPECT_FALSE(at(rows, 0, Role::EnabledRole).toBool());  // a disabled move stays listed
  rows.chooseMode(id, QStringLiteral("manual"));
  rows.chooseTransition(id, QStringLiteral("snappy"));
  EXPECT_EQ(model->zoomSegments()[0].mode, ZoomMode::manual);
  EXPECT_EQ(model->zoomSegments()[0].transitionStyle, ZoomTransitionStyle::snappy);

  const ZoomSegment before = model->zoomSegments()[0];
  const QString unknown = QString::fromStdString(Uuid::random().toString());
  for (const QString& bad : {unknown, QStringLiteral("not an id")}) {
    rows.setEnabled(bad, true);
    rows.setStart(bad, 0);
    rows.startToPlayhead(bad);
    rows.remove(bad);
  }
  rows.chooseMode(id, QStringLiteral("Manual"));
  rows.chooseTransition(id, QStringLiteral("fast"));
  EXPECT_EQ(model->zoomSegments().size(), 1u);
  EXPECT_EQ(model->zoomSegments()[0], before);
}

// A module offers the rows that may show first: the list then holds its first rows only, while
// the count, the badge and the writes cover the whole track; lifting the limit inserts the rest.
TEST(ZoomSegmentListModelTest, ARowLimitOffersTheFirstRowsAndLiftingItInsertsTheRest) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10), editsWith({segment(6, 7), segment(0, 1), segment(2, 3),
                                                              segment(8, 9), segment(4, 5)}));
  ZoomSegmentListModel rows;
  QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
  rows.setRowLimit(2);
  rows.setWorkspace(model.get());
  ASSERT_EQ(rows.rowCount(), 2);
  EXPECT_EQ(rows.count(), 5);
  EXPECT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.badgeText(), QStringLiteral("5 zooms"));
  EXPECT_EQ(at(rows, 0, Role::StartTimeRole).toDouble(), 0);
  EXPECT_EQ(at(rows, 1, Role::StartTimeRole).toDouble(), 2);

  // A move past the limit is still written; the offered rows stay as they were.
  const Uuid last = model->zoomSegments().back().id;
  rows.setEnabled(QString::fromStdString(last.toString()), false);
  EXPECT_FALSE(model->zoomSegments().back().enabled);
  EXPECT_EQ(rows.rowCount(), 2);

  const QPersistentModelIndex first = rows.index(0);
  QSignalSpy resets(&rows, &QAbstractItemModel::modelAboutToBeReset);
  QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
  rows.setRowLimit(-1);
  ASSERT_EQ(rows.rowCount(), 5);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(inserted.count(), 3);
  EXPECT_EQ(first.row(), 0);
  EXPECT_FALSE(at(rows, 4, Role::EnabledRole).toBool());

  // No row offered is not an empty track: the empty row does not show.
  rows.setRowLimit(0);
  EXPECT_EQ(rows.rowCount(), 0);
  EXPECT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.badgeText(), QStringLiteral("5 zooms"));
}

TEST(ZoomSegmentListModelTest, ExpandedRowsFollowTheirSegmentThroughRefreshAndResort) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(twoClickClusters());
  EditorViewState view;
  view.setWorkspace(model.get());
  ZoomSegmentListModel rows;
  rows.setWorkspace(model.get());
  rows.generate();
  ASSERT_EQ(rows.count(), 2);
  const QString first = at(rows, 0, Role::IdRole).toString();
  view.setZoomSegmentExpanded(first, true);

  // Refreshing again finds every cluster covered: nothing is added, nothing changes.
  const auto segments = model->zoomSegments();
  QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
  rows.generate();
  rows.generate();
  EXPECT_EQ(model->zoomSegments(), segments);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_TRUE(view.isZoomSegmentExpanded(first));

  // A third move; then the second's start passes the third's and it becomes Move 3, still
  // expanded, its persistent index following it.
  model->mutateTimeline([](TimelineModel& timeline) { timeline.zoomTrack.add(segment(7, 8)); },
                        EditorWorkspaceModel::PreviewRebuild::rebuild);
  ASSERT_EQ(rows.count(), 3);
  const QString second = at(rows, 1, Role::IdRole).toString();
  view.setZoomSegmentExpanded(second, true);
  const QPersistentModelIndex secondIndex = rows.index(1);
  QSignalSpy resets(&rows, &QAbstractItemModel::modelAboutToBeReset);
  rows.setEnd(second, 9.5);
  rows.setStart(second, 7.5);
  EXPECT_EQ(resets.count(), 0);
  ASSERT_EQ(secondIndex.row(), 2);
  EXPECT_EQ(secondIndex.data(Role::IdRole).toString(), second);
  EXPECT_EQ(secondIndex.data(Role::TitleRole).toString(), QStringLiteral("Move 3"));
  EXPECT_EQ(at(rows, 1, Role::TitleRole).toString(), QStringLiteral("Move 2"));
  EXPECT_TRUE(view.isZoomSegmentExpanded(second));

  // Deleting an expanded move keeps its id in the set, without effect.
  rows.remove(second);
  EXPECT_EQ(rows.count(), 2);
  EXPECT_TRUE(view.property("expandedZoomSegmentIDs").toStringList().contains(second));
  view.toggleZoomSegmentExpanded(first);
  EXPECT_FALSE(view.isZoomSegmentExpanded(first));
}

}  // namespace zoom_segment_list_model_test
}  // namespace zividadaz::app
