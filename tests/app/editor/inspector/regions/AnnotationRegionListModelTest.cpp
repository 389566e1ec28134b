// The Annotations module's cards over a workspace: the badge and empty row, the add buttons, and
// each control's write of a changed copy (image path, figure defaults, placement) as one step.
#include "app/editor/inspector/regions/AnnotationRegionListModel.h"

#include <gtest/gtest.h>

#include "app/editor/workspace/EditorViewState.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace annotation_region_list_model_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;
using Role = AnnotationRegionListModel::Role;

QVariant at(const AnnotationRegionListModel& rows, int row, int role) { return rows.index(row).data(role); }

struct Scene {
  Scene() : model(fixture.open(eventsUntil(10))) {
    view.setWorkspace(model.get());
    rows.setWorkspace(model.get());
  }
  QString id(int row) const { return at(rows, row, Role::IdRole).toString(); }
  const AnnotationRegion& region(int row) const { return model->annotationRegions().at(static_cast<std::size_t>(row)); }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  EditorViewState view;
  AnnotationRegionListModel rows;
};

TEST(AnnotationRegionListModelTest, AddButtonsPutEachTypeAtThePlayhead) {
  Scene scene;
  EXPECT_EQ(scene.rows.badgeText(), QStringLiteral("0 active"));
  EXPECT_EQ(scene.rows.emptyTitle(), QStringLiteral("No annotations"));
  scene.model->setPreviewPlayhead(2);

  scene.rows.add(&scene.view, QStringLiteral("text"));
  scene.rows.add(&scene.view, QStringLiteral("image"));
  scene.rows.add(&scene.view, QStringLiteral("figure"));
  scene.rows.add(&scene.view, QStringLiteral("video"));
  scene.rows.add(nullptr, QStringLiteral("text"));
  ASSERT_EQ(scene.rows.count(), 3);
  EXPECT_EQ(scene.rows.badgeText(), QStringLiteral("3 active"));
  EXPECT_EQ(scene.region(0).content, "Callout");
  EXPECT_DOUBLE_EQ(scene.region(0).startTime, 2);
  EXPECT_EQ(at(scene.rows, 0, Role::SubtitleRole).toString(), QStringLiteral("Text \u00B7 1.50s"));
  EXPECT_EQ(scene.region(1).content, "");
  EXPECT_FALSE(scene.region(1).imagePath.has_value());
  EXPECT_EQ(at(scene.rows, 1, Role::ImagePathRole).toString(), QString());
  EXPECT_EQ(at(scene.rows, 2, Role::TitleRole).toString(), QStringLiteral("Annotation 3"));
}

TEST(AnnotationRegionListModelTest, TextAndImagePathAreStoredAsTyped) {
  Scene scene;
  scene.rows.add(&scene.view, QStringLiteral("text"));
  scene.rows.add(&scene.view, QStringLiteral("image"));
  scene.rows.setContent(scene.id(0), QStringLiteral("  Hi "));
  EXPECT_EQ(scene.region(0).content, "  Hi ");
  scene.rows.setContent(scene.id(0), QString());
  EXPECT_EQ(scene.region(0).content, "");

  struct Case {
    QString typed;
    std::optional<std::string> stored;
  };
  const Case cases[] = {{"   ", std::nullopt}, {" a.png ", " a.png "}, {"\n\t", std::nullopt}, {"b.png", "b.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    scene.rows.setImagePath(scene.id(1), c.typed);
    EXPECT_EQ(scene.region(1).imagePath, c.stored);
    EXPECT_EQ(at(scene.rows, 1, Role::ImagePathRole).toString().toStdString(), c.stored.value_or(""));
  }
}

TEST(AnnotationRegionListModelTest, AFigureWithoutDataShowsARightArrowAndKeepsTheOtherHalf) {
  Scene scene;
  scene.model->mutateTimeline(
      [](TimelineModel& timeline) {
        AnnotationRegion::Fields fields;
        fields.id = Uuid::random();
        fields.startTime = 1;
        fields.endTime = 2;
        fields.type = AnnotationType::figure;
        timeline.annotationTrack = AnnotationTrack::make({AnnotationRegion::make(std::move(fields))});
      },
      EditorWorkspaceModel::PreviewRebuild::rebuild);
  EXPECT_EQ(at(scene.rows, 0, Role::ShapeRole).toString(), QStringLiteral("arrow"));
  EXPECT_EQ(at(scene.rows, 0, Role::DirectionRole).toString(), QStringLiteral("right"));

  scene.rows.chooseDirection(scene.id(0), QStringLiteral("down"));
  EXPECT_EQ(scene.region(0).figure,
            (AnnotationFigureData{AnnotationFigureShape::arrow, AnnotationArrowDirection::down}));
  scene.rows.chooseShape(scene.id(0), QStringLiteral("circle"));
  EXPECT_EQ(scene.region(0).figure,
            (AnnotationFigureData{AnnotationFigureShape::circle, AnnotationArrowDirection::down}));
  scene.rows.chooseShape(scene.id(0), QStringLiteral("star"));
  EXPECT_EQ(scene.region(0).figure->shape, AnnotationFigureShape::circle);

  QStringList directions;
  for (const QVariant& option : AnnotationRegionListModel::directionOptions()) {
    directions << option.toMap().value("label").toString();
  }
  EXPECT_EQ(directions, (QStringList{"Up", "Down", "Left", "Right", "Up Left", "Up Right", "Down Left", "Down Right"}));
}

TEST(AnnotationRegionListModelTest, PlacementAndTimingWriteOneFieldEachAsOneStep) {
  Scene scene;
  scene.rows.add(&scene.view, QStringLiteral("text"));
  const AnnotationRegion added = scene.region(0);
  EXPECT_EQ(RegionListModel::percentText(at(scene.rows, 0, Role::PositionXRole).toDouble()), QStringLiteral("35%"));

  scene.rows.setPositionX(scene.id(0), 1);
  EXPECT_DOUBLE_EQ(scene.region(0).position.x, 1);  // beyond the creation clamp of 0.95
  EXPECT_EQ(RegionListModel::percentText(at(scene.rows, 0, Role::PositionXRole).toDouble()), QStringLiteral("100%"));
  EXPECT_DOUBLE_EQ(scene.region(0).position.y, added.position.y);
  scene.rows.setHeight(scene.id(0), 0.01);
  EXPECT_DOUBLE_EQ(scene.region(0).size.height, 0.05);
  EXPECT_DOUBLE_EQ(scene.region(0).size.width, added.size.width);
  scene.rows.setEnd(scene.id(0), 50);
  EXPECT_DOUBLE_EQ(scene.region(0).endTime, 10);

  scene.model->undo();
  EXPECT_DOUBLE_EQ(scene.region(0).endTime, added.endTime);
  EXPECT_DOUBLE_EQ(scene.region(0).size.height, 0.05);
  scene.model->undo();
  scene.model->undo();
  EXPECT_EQ(scene.region(0), added);
}

TEST(AnnotationRegionListModelTest, DeletingRenumbersTheFollowingCards) {
  Scene scene;
  for (double playhead : {1.0, 3.0, 5.0}) {
    scene.model->setPreviewPlayhead(playhead);
    scene.rows.add(&scene.view, QStringLiteral("text"));
  }
  const QString last = scene.id(2);
  scene.rows.remove(scene.id(0));
  ASSERT_EQ(scene.rows.count(), 2);
  EXPECT_EQ(scene.id(1), last);
  EXPECT_EQ(at(scene.rows, 1, Role::TitleRole).toString(), QStringLiteral("Annotation 2"));
}

}  // namespace annotation_region_list_model_test
}  // namespace zividadaz::app
