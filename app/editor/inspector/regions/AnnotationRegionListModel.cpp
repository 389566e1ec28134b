#include "app/editor/inspector/regions/AnnotationRegionListModel.h"

#include "app/editor/inspector/regions/AnnotationsInspectorRows.h"
#include "app/editor/workspace/EditorViewState.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

using AnnotationRows = AnnotationsInspectorRows;

AnnotationRegionListModel::AnnotationRegionListModel(QObject* parent) : RegionListModel(parent) {}

QString AnnotationRegionListModel::badgeText() const {
  return qtText(AnnotationRows::activeCount(static_cast<std::size_t>(count())));
}
QString AnnotationRegionListModel::emptyTitle() const { return qtText(AnnotationRows::kEmptyTitle); }
QString AnnotationRegionListModel::emptySubtitle() const { return qtText(AnnotationRows::kEmptySubtitle); }

QVariantList AnnotationRegionListModel::shapeOptions() {
  return chipOptions(allCases<AnnotationFigureShape>(), [](AnnotationFigureShape shape) { return rawValue(shape); },
                     &AnnotationRows::shapeLabel);
}

QVariantList AnnotationRegionListModel::directionOptions() {
  return chipOptions(allCases<AnnotationArrowDirection>(),
                     [](AnnotationArrowDirection direction) { return rawValue(direction); }, &AnnotationRows::directionLabel);
}

int AnnotationRegionListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant AnnotationRegionListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const AnnotationRegion& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case IdRole:
      return idText(row.id);
    case TitleRole:
      return qtText(AnnotationRows::title(static_cast<std::size_t>(index.row())));
    case SubtitleRole:
      return qtText(AnnotationRows::subtitle(row));
    case TypeRole:
      return qtText(rawValue(row.type));
    case ContentRole:
      return QString::fromStdString(row.content);
    case ImagePathRole:
      return QString::fromStdString(row.imagePath.value_or(std::string()));
    case ShapeRole:
      return qtText(rawValue(AnnotationRows::shownFigure(row).shape));
    case DirectionRole:
      return qtText(rawValue(AnnotationRows::shownFigure(row).direction));
    case StartTimeRole:
      return row.startTime;
    case EndTimeRole:
      return row.endTime;
    case StartMinRole:
      return AnnotationRows::startRange(row).lower;
    case StartMaxRole:
      return AnnotationRows::startRange(row).upper;
    case EndMinRole:
      return AnnotationRows::endRange(row, duration()).lower;
    case EndMaxRole:
      return AnnotationRows::endRange(row, duration()).upper;
    case PositionXRole:
      return row.position.x;
    case PositionYRole:
      return row.position.y;
    case WidthRole:
      return row.size.width;
    case HeightRole:
      return row.size.height;
    default:
      return {};
  }
}

QHash<int, QByteArray> AnnotationRegionListModel::roleNames() const {
  return {{IdRole, "regionID"},         {TitleRole, "title"},         {SubtitleRole, "subtitle"},
          {TypeRole, "type"},           {ContentRole, "content"},     {ImagePathRole, "imagePath"},
          {ShapeRole, "shape"},         {DirectionRole, "direction"}, {StartTimeRole, "startTime"},
          {EndTimeRole, "endTime"},     {StartMinRole, "startMin"},   {StartMaxRole, "startMax"},
          {EndMinRole, "endMin"},       {EndMaxRole, "endMax"},       {PositionXRole, "positionX"},
          {PositionYRole, "positionY"}, {WidthRole, "sizeWidth"},     {HeightRole, "sizeHeight"}};
}

void AnnotationRegionListModel::refresh() {
  assertMainThread("AnnotationRegionListModel");
  syncRows(rows_, published(&EditorSessionModel::annotationRegions));
  refreshDuration({EndMinRole, EndMaxRole});
}

std::vector<void (EditorSessionModel::*)()> AnnotationRegionListModel::refreshSignals() const {
  return {&EditorSessionModel::annotationRegionsChanged, &EditorSessionModel::previewDurationChanged};
}

void AnnotationRegionListModel::update(const QString& id, const std::function<void(AnnotationRegion&)>& change) {
  writeChangedCopy(rows_, id, change, &RegionEdits::updateAnnotation);
}

void AnnotationRegionListModel::add(EditorViewState* viewState, const QString& typeKey) {
  const auto type = fromRaw<AnnotationType>(typeKey.toStdString());
  if (viewState == nullptr || !type) return;
  viewState->addDefaultAnnotation(*type, *type == AnnotationType::text ? "Callout" : "");
}

void AnnotationRegionListModel::setContent(const QString& id, const QString& text) {
  update(id, [&](AnnotationRegion& region) { region.content = text.toStdString(); });
}

void AnnotationRegionListModel::setImagePath(const QString& id, const QString& text) {
  update(id, [&](AnnotationRegion& region) { region = AnnotationRows::withImagePath(std::move(region), text.toStdString()); });
}

void AnnotationRegionListModel::chooseShape(const QString& id, const QString& key) {
  const auto shape = fromRaw<AnnotationFigureShape>(key.toStdString());
  if (!shape) return;
  update(id, [&](AnnotationRegion& region) { region = AnnotationRows::withShape(std::move(region), *shape); });
}

void AnnotationRegionListModel::chooseDirection(const QString& id, const QString& key) {
  const auto direction = fromRaw<AnnotationArrowDirection>(key.toStdString());
  if (!direction) return;
  update(id, [&](AnnotationRegion& region) { region = AnnotationRows::withDirection(std::move(region), *direction); });
}

void AnnotationRegionListModel::setStart(const QString& id, double seconds) {
  update(id, [&](AnnotationRegion& region) { region.startTime = AnnotationRows::startRange(region).clamp(seconds); });
}

void AnnotationRegionListModel::setEnd(const QString& id, double seconds) {
  update(id, [&](AnnotationRegion& region) { region.endTime = AnnotationRows::endRange(region, duration()).clamp(seconds); });
}

void AnnotationRegionListModel::setPositionX(const QString& id, double fraction) {
  update(id, [&](AnnotationRegion& region) { region.position.x = AnnotationRows::kPositionRange.clamp(fraction); });
}

void AnnotationRegionListModel::setPositionY(const QString& id, double fraction) {
  update(id, [&](AnnotationRegion& region) { region.position.y = AnnotationRows::kPositionRange.clamp(fraction); });
}

void AnnotationRegionListModel::setWidth(const QString& id, double fraction) {
  update(id, [&](AnnotationRegion& region) { region.size.width = AnnotationRows::kSizeRange.clamp(fraction); });
}

void AnnotationRegionListModel::setHeight(const QString& id, double fraction) {
  update(id, [&](AnnotationRegion& region) { region.size.height = AnnotationRows::kSizeRange.clamp(fraction); });
}

void AnnotationRegionListModel::remove(const QString& id) {
  if (const auto region = rowWithID(rows_, id)) edits().deleteAnnotation(region->id);
}

}  // namespace zividadaz::app
