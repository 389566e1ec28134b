#include "app/editor/inspector/regions/ZoomSegmentListModel.h"

#include <algorithm>

#include "app/editor/inspector/regions/ZoomInspectorRows.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

ZoomSegmentListModel::ZoomSegmentListModel(QObject* parent) : RegionListModel(parent) {}

QString ZoomSegmentListModel::badgeText() const {
  return qtText(ZoomInspectorRows::zoomCount(static_cast<std::size_t>(count())));
}
QString ZoomSegmentListModel::emptyTitle() const { return qtText(ZoomInspectorRows::kEmptyTitle); }
QString ZoomSegmentListModel::emptySubtitle() const { return qtText(ZoomInspectorRows::kEmptySubtitle); }
QString ZoomSegmentListModel::generateTitle() const {
  return qtText(ZoomInspectorRows::generateTitle(static_cast<std::size_t>(count())));
}

QVariantList ZoomSegmentListModel::modeOptions() {
  return chipOptions(ZoomInspectorRows::kModes, [](ZoomMode mode) { return rawValue(mode); }, &ZoomInspectorRows::modeLabel);
}

QVariantList ZoomSegmentListModel::transitionOptions() {
  return chipOptions(ZoomInspectorRows::kTransitions, [](ZoomTransitionStyle style) { return rawValue(style); },
                     &ZoomInspectorRows::transitionLabel);
}

int ZoomSegmentListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ZoomSegmentListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ZoomSegment& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case IdRole:
      return idText(row.id);
    case TitleRole:
      return qtText(ZoomInspectorRows::title(static_cast<std::size_t>(index.row())));
    case DetailRole:
      return qtText(ZoomInspectorRows::detail(row));
    case EnabledRole:
      return row.enabled;
    case ModeRole:
      return qtText(rawValue(row.mode));
    case TransitionRole:
      return qtText(rawValue(row.transitionStyle));
    case StartTimeRole:
      return row.startTime;
    case EndTimeRole:
      return row.endTime;
    case StartMinRole:
      return ZoomInspectorRows::startRange(row).lower;
    case StartMaxRole:
      return ZoomInspectorRows::startRange(row).upper;
    case EndMinRole:
      return ZoomInspectorRows::endRange(row, duration()).lower;
    case EndMaxRole:
      return ZoomInspectorRows::endRange(row, duration()).upper;
    default:
      return {};
  }
}

QHash<int, QByteArray> ZoomSegmentListModel::roleNames() const {
  return {{IdRole, "segmentID"},     {TitleRole, "title"},        {DetailRole, "detail"},
          {EnabledRole, "segmentEnabled"},  {ModeRole, "mode"},          {TransitionRole, "transition"},
          {StartTimeRole, "startTime"}, {EndTimeRole, "endTime"}, {StartMinRole, "startMin"},
          {StartMaxRole, "startMax"}, {EndMinRole, "endMin"},      {EndMaxRole, "endMax"}};
}

void ZoomSegmentListModel::refresh() {
  assertMainThread("ZoomSegmentListModel");
  syncRows(rows_, published(&EditorSessionModel::zoomSegments));
  refreshDuration({EndMinRole, EndMaxRole});
}

std::vector<void (EditorSessionModel::*)()> ZoomSegmentListModel::refreshSignals() const {
  return {&EditorSessionModel::zoomSegmentsChanged, &EditorSessionModel::previewDurationChanged};
}

std::optional<ZoomSegment> ZoomSegmentListModel::segment(const QString& id) const {
  // From the whole list: a row past the row limit is still the workspace's.
  return rowWithID(published(&EditorSessionModel::zoomSegments), id);
}

void ZoomSegmentListModel::generate() {
  if (workspace() != nullptr) edits().generateAutoZooms();
}

void ZoomSegmentListModel::setEnabled(const QString& id, bool enabled) {
  if (const auto row = segment(id)) edits().setZoomSegmentEnabled(row->id, enabled);
}

void ZoomSegmentListModel::chooseMode(const QString& id, const QString& key) {
  const auto mode = fromRaw<ZoomMode>(key.toStdString());
  if (const auto row = segment(id); row && mode) edits().setZoomSegmentMode(row->id, *mode);
}

void ZoomSegmentListModel::chooseTransition(const QString& id, const QString& key) {
  const auto style = fromRaw<ZoomTransitionStyle>(key.toStdString());
  if (const auto row = segment(id); row && style) {
    edits().setZoomSegmentTransitionStyle(row->id, *style);
  }
}

void ZoomSegmentListModel::setStart(const QString& id, double seconds) {
  if (const auto row = segment(id)) {
    edits().updateZoomSegmentBounds(row->id, ZoomInspectorRows::startRange(*row).clamp(seconds), std::nullopt);
  }
}

void ZoomSegmentListModel::setEnd(const QString& id, double seconds) {
  if (const auto row = segment(id)) {
    edits().updateZoomSegmentBounds(row->id, std::nullopt,
                                         ZoomInspectorRows::endRange(*row, duration()).clamp(seconds));
  }
}

void ZoomSegmentListModel::startToPlayhead(const QString& id) {
  if (const auto row = segment(id)) edits().setZoomSegmentStartToPlayhead(row->id);
}

void ZoomSegmentListModel::endToPlayhead(const QString& id) {
  if (const auto row = segment(id)) edits().setZoomSegmentEndToPlayhead(row->id);
}

void ZoomSegmentListModel::remove(const QString& id) {
  if (const auto row = segment(id)) edits().deleteZoomSegment(row->id);
}

}  // namespace zividadaz::app
