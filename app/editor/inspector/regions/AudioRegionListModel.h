#pragma once

#include <functional>
#include <vector>

#include <QHash>
#include <QString>
#include <QtQmlIntegration>

#include "app/editor/inspector/regions/RegionListModel.h"

namespace zividadaz::app {

// The Audio module's cards: the workspace's extra audio regions in start order. Every control's
// write copies the card's region, changes one field and replaces the region (one undo step).
// Main thread only.
class AudioRegionListModel : public zividadaz::app::RegionListModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    TitleRole,     // "Audio <n>"
    SubtitleRole,  // the length, "2.00s"
    FilePathRole,
    StartTimeRole,
    EndTimeRole,
    StartMinRole,
    StartMaxRole,
    EndMinRole,
    EndMaxRole,
    VolumeRole,
  };

  explicit AudioRegionListModel(QObject* parent = nullptr);

  QString badgeText() const override;
  QString emptyTitle() const override;
  QString emptySubtitle() const override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // "Add Audio Region": an empty path at volume 1 over `AudioInspectorRows::addedSpan`.
  Q_INVOKABLE void add();
  // The typed text as it is (no trimming).
  Q_INVOKABLE void setFilePath(const QString& id, const QString& text);
  // Steppers: the value clamped into the card's range.
  Q_INVOKABLE void setStart(const QString& id, double seconds);
  Q_INVOKABLE void setEnd(const QString& id, double seconds);
  Q_INVOKABLE void setVolume(const QString& id, double gain);
  Q_INVOKABLE void remove(const QString& id);

 protected:
  void refresh() override;
  std::vector<void (EditorSessionModel::*)()> refreshSignals() const override;

 private:
  void update(const QString& id, const std::function<void(ExtraAudioRegion&)>& change);

  std::vector<ExtraAudioRegion> rows_;
};

}  // namespace zividadaz::app
