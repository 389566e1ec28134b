#pragma once

#include <filesystem>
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
    // What the tile's swatch draws (a `backgroundSwatchLayer`), decided here when the grid reads
    // the row: only for the tiles it builds, and not again by the swatch.
    SwatchRole,
  };

  explicit FramingBackgroundTileModel(QObject* parent = nullptr);

  // The section's assets, in order, the current background and the open package's folder
  // (against which the swatches read project pictures).
  void update(std::vector<FramingBackgroundAsset> assets, const BackgroundStyle& current,
              const std::filesystem::path& packageRoot);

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
  std::filesystem::path packageRoot_;
};

}  // namespace zividadaz::app
