#include "app/editor/inspector/framing/FramingBackgroundTileModel.h"

#include <QString>

#include "app/editor/inspector/framing/backgrounds/BackgroundSwatchValues.h"
#include "app/support/MainThread.h"
#include "app/support/Utf8Text.h"

namespace zividadaz::app {
namespace {

constexpr const char* kTileModelOwner = "FramingBackgroundTileModel";

}  // namespace

FramingBackgroundTileModel::FramingBackgroundTileModel(QObject* parent) : QAbstractListModel(parent) {
  assertMainThread(kTileModelOwner);
}

void FramingBackgroundTileModel::update(std::vector<FramingBackgroundAsset> assets, const BackgroundStyle& current,
                                        const std::filesystem::path& packageRoot) {
  assertMainThread(kTileModelOwner);
  std::vector<bool> selected;
  selected.reserve(assets.size());
  for (const FramingBackgroundAsset& asset : assets) selected.push_back(asset.style == current);
  if (assets != assets_ || packageRoot != packageRoot_) {
    const bool countChanges = assets.size() != assets_.size();
    beginResetModel();
    assets_ = std::move(assets);
    selected_ = std::move(selected);
    packageRoot_ = packageRoot;
    endResetModel();
    if (countChanges) emit countChanged();
    return;
  }
  for (std::size_t row = 0; row < selected.size(); ++row) {
    if (selected[row] == selected_[row]) continue;
    selected_[row] = selected[row];
    const QModelIndex changed = index(static_cast<int>(row));
    emit dataChanged(changed, changed, {SelectedRole});
  }
}

int FramingBackgroundTileModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant FramingBackgroundTileModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const FramingBackgroundAsset& asset = assets_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case AssetIDRole:
      return qStringFromUtf8(asset.id);
    case TitleRole:
      return qStringFromUtf8(asset.title);
    case SubtitleRole:
      return qStringFromUtf8(asset.subtitle);
    case SelectedRole:
      return bool(selected_[static_cast<std::size_t>(index.row())]);
    case SwatchRole:
      return QVariant::fromValue(swatchLayerValue(asset.style, packageRoot_));
    default:
      return {};
  }
}

QHash<int, QByteArray> FramingBackgroundTileModel::roleNames() const {
  return {{AssetIDRole, "assetID"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"},
          {SelectedRole, "selected"}, {SwatchRole, "swatch"}};
}

}  // namespace zividadaz::app
