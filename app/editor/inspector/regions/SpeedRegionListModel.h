#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include "app/editor/inspector/regions/RegionListModel.h"

namespace zividadaz::app {

// The Speed module's cards: the workspace's speed regions in start order, with the edited-length
// badge. Main thread only.
class SpeedRegionListModel : public zividadaz::app::RegionListModel {
  Q_OBJECT
  QML_ELEMENT

  // Chips `[{ key, label }]` in speed order; the key is the label ("0.25x" … "2x").
  Q_PROPERTY(QVariantList speedOptions READ speedOptions CONSTANT)

 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    TitleRole,     // "Region <n>"
    SubtitleRole,  // "2.00s → 3.00s"
    SpeedRole,     // the speed's key
    StartTimeRole,
    EndTimeRole,
    StartMinRole,
    StartMaxRole,
    EndMinRole,
    EndMaxRole,
  };

  explicit SpeedRegionListModel(QObject* parent = nullptr);

  QString badgeText() const override;
  QString emptyTitle() const override;
  QString emptySubtitle() const override;
  static QVariantList speedOptions();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The value clamped into the card's range; the other bound absent.
  Q_INVOKABLE void setStart(const QString& id, double seconds);
  Q_INVOKABLE void setEnd(const QString& id, double seconds);
  // Also the current speed: the write runs once more. An unknown key does nothing.
  Q_INVOKABLE void chooseSpeed(const QString& id, const QString& key);
  Q_INVOKABLE void remove(const QString& id);

 protected:
  void refresh() override;
  std::vector<void (EditorSessionModel::*)()> refreshSignals() const override;

 private:
  std::optional<SpeedRegion> region(const QString& id) const { return rowWithID(rows_, id); }

  std::vector<SpeedRegion> rows_;
  QString badge_;
};

}  // namespace zividadaz::app
