#include "app/editor/inspector/regions/AudioRegionListModel.h"

#include "app/editor/inspector/regions/AudioInspectorRows.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

using AudioRows = AudioInspectorRows;

AudioRegionListModel::AudioRegionListModel(QObject* parent) : RegionListModel(parent) {}

QString AudioRegionListModel::badgeText() const {
  return qtText(AudioRows::layerCount(static_cast<std::size_t>(count())));
}
QString AudioRegionListModel::emptyTitle() const { return qtText(AudioRows::kEmptyTitle); }
QString AudioRegionListModel::emptySubtitle() const { return qtText(AudioRows::kEmptySubtitle); }

int AudioRegionListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant AudioRegionListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ExtraAudioRegion& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case IdRole:
      return idText(row.id);
    case TitleRole:
      return qtText(AudioRows::title(static_cast<std::size_t>(index.row())));
    case SubtitleRole:
      return qtText(AudioRows::subtitle(row));
    case FilePathRole:
      return QString::fromStdString(row.filePath);
    case StartTimeRole:
      return row.startTime;
    case EndTimeRole:
      return row.endTime;
    case StartMinRole:
      return AudioRows::startRange(row).lower;
    case StartMaxRole:
      return AudioRows::startRange(row).upper;
    case EndMinRole:
      return AudioRows::endRange(row, duration()).lower;
    case EndMaxRole:
      return AudioRows::endRange(row, duration()).upper;
    case VolumeRole:
      return row.volume;
    default:
      return {};
  }
}

QHash<int, QByteArray> AudioRegionListModel::roleNames() const {
  return {{IdRole, "regionID"},       {TitleRole, "title"},         {SubtitleRole, "subtitle"},
          {FilePathRole, "filePath"}, {StartTimeRole, "startTime"}, {EndTimeRole, "endTime"},
          {StartMinRole, "startMin"}, {StartMaxRole, "startMax"},   {EndMinRole, "endMin"},
          {EndMaxRole, "endMax"},     {VolumeRole, "volume"}};
}

void AudioRegionListModel::refresh() {
  assertMainThread("AudioRegionListModel");
  syncRows(rows_, published(&EditorSessionModel::extraAudioRegions));
  refreshDuration({EndMinRole, EndMaxRole});
}

std::vector<void (EditorSessionModel::*)()> AudioRegionListModel::refreshSignals() const {
  return {&EditorSessionModel::extraAudioRegionsChanged, &EditorSessionModel::previewDurationChanged};
}

void AudioRegionListModel::update(const QString& id, const std::function<void(ExtraAudioRegion&)>& change) {
  writeChangedCopy(rows_, id, change, &RegionEdits::updateExtraAudioRegion);
}

void AudioRegionListModel::add() {
  if (workspace() == nullptr) return;
  const AudioRows::Span span = AudioRows::addedSpan(workspace()->previewPlayhead(), workspace()->previewDuration());
  edits().addExtraAudioRegion("", span.start, span.end, 1);
}

void AudioRegionListModel::setFilePath(const QString& id, const QString& text) {
  update(id, [&](ExtraAudioRegion& region) { region.filePath = text.toStdString(); });
}

void AudioRegionListModel::setStart(const QString& id, double seconds) {
  update(id, [&](ExtraAudioRegion& region) { region.startTime = AudioRows::startRange(region).clamp(seconds); });
}

void AudioRegionListModel::setEnd(const QString& id, double seconds) {
  update(id, [&](ExtraAudioRegion& region) { region.endTime = AudioRows::endRange(region, duration()).clamp(seconds); });
}

void AudioRegionListModel::setVolume(const QString& id, double gain) {
  update(id, [&](ExtraAudioRegion& region) { region.volume = AudioRows::kVolumeRange.clamp(gain); });
}

void AudioRegionListModel::remove(const QString& id) {
  if (const auto region = rowWithID(rows_, id)) edits().deleteExtraAudioRegion(region->id);
}

}  // namespace zividadaz::app
