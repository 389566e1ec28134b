#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QHash>
#include <QtQmlIntegration>

#include "app/editor/session/FramingBackgroundAsset.h"

namespace zividadaz::app {

// The tiles of one section of the Framing module (wallpapers, project library or colour presets)
// for a QML grid. A tile is selected when the current background equals its style case and
// payload, strings compared exactly. The workspace publishes its asset list again after every
// edit: an unchanged list keeps every row (a changed selection only updates the rows it flips),
// so the grid builds its tiles again only when the project's files changed.
//
// Main thread only.
class FramingBackgroundTileModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The Framing module's presenter owns its tile models.")

  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    AssetIDRole = Qt::UserRole + 1,
    TitleRole,
    SubtitleRole,
    SelectedRole,
    // The style for the swatch: "solid", "gradient", "wallpaper" or "image", with its payload.
    StyleKindRole,
    FirstHexRole,   // a solid colour, or a gradient's start
    SecondHexRole,  // a gradient's end
    WallpaperRole,  // a BuiltInWallpaperStyle number
    ImagePathRole,
  };

  explicit FramingBackgroundTileModel(QObject* parent = nullptr);

  // The section's assets, in order, and the current background.
  void update(std::vector<FramingBackgroundAsset> assets, const BackgroundStyle& current);

  const std::vector<FramingBackgroundAsset>& assets() const { return assets_; }
  bool isSelected(int row) const { return row >= 0 && row < count() && selected_[static_cast<std::size_t>(row)]; }
  int count() const { return static_cast<int>(assets_.size()); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  std::vector<FramingBackgroundAsset> assets_;
  std::vector<bool> selected_;
};

}  // namespace zividadaz::app
