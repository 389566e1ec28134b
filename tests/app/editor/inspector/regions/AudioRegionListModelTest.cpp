// The Audio module's cards over a workspace: where "Add Audio Region" puts a region, the badge
// and empty row, the card texts, and the path and volume writes.
#include "app/editor/inspector/regions/AudioRegionListModel.h"

#include <gtest/gtest.h>

#include "app/editor/inspector/regions/AudioInspectorRows.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace audio_region_list_model_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;
using Role = AudioRegionListModel::Role;

QVariant at(const AudioRegionListModel& rows, int row, int role) { return rows.index(row).data(role); }

TEST(AudioRegionListModelTest, ANewRegionStartsAtThePlayheadAndEndsInsideTheTake) {
  struct Case {
    double playhead, duration;
    AudioInspectorRows::Span expected;
  };
  const Case cases[] = {
      {10, 60, {10, 12}}, {59.5, 60, {59, 60}}, {0, 0.5, {0, 0.5}}, {0.3, 0.5, {0, 0.5}}, {0, 0, {0, 0}}, {-3, 60, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.playhead << " of " << c.duration);
    EXPECT_EQ(AudioInspectorRows::addedSpan(c.playhead, c.duration), c.expected);
  }

  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(60));
  AudioRegionListModel rows;
  rows.setWorkspace(model.get());
  EXPECT_EQ(rows.badgeText(), QStringLiteral("0 layers"));
  EXPECT_EQ(rows.emptyTitle(), QStringLiteral("No extra audio yet"));
  model->setPreviewPlayhead(10);
  rows.add();
  ASSERT_EQ(rows.count(), 1);
  const ExtraAudioRegion& added = model->extraAudioRegions()[0];
  EXPECT_DOUBLE_EQ(added.startTime, 10);
  EXPECT_DOUBLE_EQ(added.endTime, 12);
  EXPECT_EQ(added.filePath, "");
  EXPECT_EQ(RegionListModel::gainText(at(rows, 0, Role::VolumeRole).toDouble()), QStringLiteral("1.00x"));
  EXPECT_EQ(at(rows, 0, Role::TitleRole).toString(), QStringLiteral("Audio 1"));
  EXPECT_EQ(at(rows, 0, Role::SubtitleRole).toString(), QStringLiteral("2.00s"));
  EXPECT_EQ(rows.badgeText(), QStringLiteral("1 layers"));
  model->undo();
  EXPECT_TRUE(rows.isEmpty());
}

TEST(AudioRegionListModelTest, PathIsKeptAsTypedAndVolumeStaysWithinTwice) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(60));
  AudioRegionListModel rows;
  rows.setWorkspace(model.get());
  rows.add();
  const QString id = at(rows, 0, Role::IdRole).toString();

  rows.setFilePath(id, QStringLiteral(" Audio/bed.m4a "));
  EXPECT_EQ(model->extraAudioRegions()[0].filePath, " Audio/bed.m4a ");
  EXPECT_EQ(at(rows, 0, Role::FilePathRole).toString(), QStringLiteral(" Audio/bed.m4a "));

  EXPECT_EQ(RegionListModel::gainText(0), QStringLiteral("0.00x"));
  EXPECT_EQ(RegionListModel::gainText(2), QStringLiteral("2.00x"));
  EXPECT_DOUBLE_EQ(AudioInspectorRows::kVolumeStep, 0.05);
  rows.setVolume(id, 5);
  EXPECT_DOUBLE_EQ(model->extraAudioRegions()[0].volume, 2);
  rows.setVolume(id, -1);
  EXPECT_DOUBLE_EQ(model->extraAudioRegions()[0].volume, 0);
  rows.setVolume(id, 0.35);
  EXPECT_DOUBLE_EQ(model->extraAudioRegions()[0].volume, 0.35);
  // Each write is one step; the path is still as typed.
  model->undo();
  model->undo();
  EXPECT_DOUBLE_EQ(model->extraAudioRegions()[0].volume, 2);
  EXPECT_EQ(model->extraAudioRegions()[0].filePath, " Audio/bed.m4a ");
}

TEST(AudioRegionListModelTest, CardsRenumberAfterADeletionAndEndsReachTheTake) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(60));
  AudioRegionListModel rows;
  rows.setWorkspace(model.get());
  for (double playhead : {1.0, 20.0, 40.0}) {
    model->setPreviewPlayhead(playhead);
    rows.add();
  }
  EXPECT_DOUBLE_EQ(at(rows, 2, Role::EndMaxRole).toDouble(), 60);
  EXPECT_DOUBLE_EQ(at(rows, 2, Role::StartMaxRole).toDouble(), 41.95);
  rows.remove(at(rows, 0, Role::IdRole).toString());
  EXPECT_EQ(at(rows, 0, Role::TitleRole).toString(), QStringLiteral("Audio 1"));
  EXPECT_EQ(at(rows, 1, Role::TitleRole).toString(), QStringLiteral("Audio 2"));
  EXPECT_DOUBLE_EQ(at(rows, 1, Role::StartTimeRole).toDouble(), 40);
}

}  // namespace audio_region_list_model_test
}  // namespace zividadaz::app
