// The Speed module's cards over a workspace: the edited-length badge, the card texts and the
// shared time ranges of the timed cards, the speed chips, and cards that renumber as regions
// move or go.
#include "app/editor/inspector/regions/SpeedRegionListModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/editor/inspector/regions/SpeedInspectorRows.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace speed_region_list_model_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;
using Role = SpeedRegionListModel::Role;

QVariant at(const SpeedRegionListModel& rows, int row, int role) { return rows.index(row).data(role); }

TEST(SpeedRegionListModelTest, TheBadgeShowsTheLengthAfterRetiming) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(12.5));
  SpeedRegionListModel rows;
  rows.setWorkspace(model.get());
  EXPECT_TRUE(rows.isEmpty());
  EXPECT_EQ(rows.badgeText(), QStringLiteral("12.50s out"));
  EXPECT_EQ(rows.emptyTitle(), QStringLiteral("No speed regions"));

  model->addSpeedRegion(2, 4, PlaybackSpeed::x2);
  EXPECT_EQ(rows.badgeText(), QStringLiteral("11.50s out"));
  EXPECT_EQ(at(rows, 0, Role::TitleRole).toString(), QStringLiteral("Region 1"));
  EXPECT_EQ(at(rows, 0, Role::SubtitleRole).toString(), QStringLiteral("2.00s \u2192 4.00s"));
  EXPECT_EQ(at(rows, 0, Role::SpeedRole).toString(), QStringLiteral("2x"));
}

TEST(SpeedRegionListModelTest, TimedCardRangesKeepTheRegionOpenAndAreNeverEmpty) {
  // Shared by the speed, annotation and audio cards.
  struct Case {
    const char* name;
    double start, end, duration;
    RegionStepperRange startRange, endRange;
  };
  const Case cases[] = {
      {"inside", 2, 3, 10, {0, 2.95}, {2.05, 10}},
      {"end under 0.05", 0, 0.03, 10, {0, 0}, {0.05, 10}},
      {"take ends before start + 0.05", 4, 4.02, 4.03, {0, 3.97}, {4.05, 4.05}},
      {"negative start in a tiny take", -1, 0, 0.01, {0, 0}, {0.05, 0.05}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SpeedRegion region{Uuid::random(), c.start, c.end, PlaybackSpeed::x2};
    const auto start = SpeedInspectorRows::startRange(region);
    const auto end = SpeedInspectorRows::endRange(region, c.duration);
    EXPECT_DOUBLE_EQ(start.lower, c.startRange.lower);
    EXPECT_DOUBLE_EQ(start.upper, c.startRange.upper);
    EXPECT_DOUBLE_EQ(end.lower, c.endRange.lower);
    EXPECT_DOUBLE_EQ(end.upper, c.endRange.upper);
  }
}

TEST(SpeedRegionListModelTest, ChipsListEverySpeedAndATapWritesEvenTheCurrentOne) {
  QStringList labels;
  for (const QVariant& option : SpeedRegionListModel::speedOptions()) labels << option.toMap().value("label").toString();
  EXPECT_EQ(labels, (QStringList{"0.25x", "0.5x", "0.75x", "1.25x", "1.5x", "1.75x", "2x"}));

  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10));
  model->addSpeedRegion(2, 4, PlaybackSpeed::x2);
  SpeedRegionListModel rows;
  rows.setWorkspace(model.get());
  const QString id = at(rows, 0, Role::IdRole).toString();
  QSignalSpy published(model.get(), &EditorWorkspaceModel::speedRegionsChanged);
  rows.chooseSpeed(id, QStringLiteral("2x"));
  EXPECT_EQ(published.count(), 1);
  rows.chooseSpeed(id, QStringLiteral("0.5x"));
  EXPECT_EQ(model->speedRegions()[0].speed, PlaybackSpeed::x05);
  rows.chooseSpeed(id, QStringLiteral("1x"));  // no such chip
  EXPECT_EQ(published.count(), 2);
  model->undo();
  EXPECT_EQ(model->speedRegions()[0].speed, PlaybackSpeed::x2);
}

TEST(SpeedRegionListModelTest, CardsMoveAndRenumberWhenAStartPassesAnotherOrARegionGoes) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10));
  model->addSpeedRegion(1, 2, PlaybackSpeed::x2);
  model->addSpeedRegion(3, 4, PlaybackSpeed::x05);
  model->addSpeedRegion(5, 6, PlaybackSpeed::x15);
  SpeedRegionListModel rows;
  rows.setWorkspace(model.get());
  const QString first = at(rows, 0, Role::IdRole).toString();

  rows.setEnd(first, 8);
  rows.setStart(first, 7);
  EXPECT_EQ(at(rows, 2, Role::IdRole).toString(), first);
  EXPECT_EQ(at(rows, 2, Role::TitleRole).toString(), QStringLiteral("Region 3"));
  EXPECT_EQ(at(rows, 2, Role::SubtitleRole).toString(), QStringLiteral("7.00s \u2192 8.00s"));
  // A start beyond the card's range is held 0.05 s before the end.
  rows.setStart(first, 9);
  EXPECT_DOUBLE_EQ(model->speedRegions()[2].startTime, 7.95);

  rows.remove(at(rows, 0, Role::IdRole).toString());
  ASSERT_EQ(rows.count(), 2);
  EXPECT_EQ(at(rows, 0, Role::TitleRole).toString(), QStringLiteral("Region 1"));
  EXPECT_EQ(at(rows, 1, Role::TitleRole).toString(), QStringLiteral("Region 2"));
  EXPECT_EQ(at(rows, 1, Role::IdRole).toString(), first);
}

}  // namespace speed_region_list_model_test
}  // namespace zividadaz::app
