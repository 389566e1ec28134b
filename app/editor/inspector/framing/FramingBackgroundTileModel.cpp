#include "app/editor/inspector/framing/FramingBackgroundTileModel.h"

#include <QString>

#include "app/support/MainThread.h"
#include "app/support/Utf8Text.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {
namespace {

constexpr const char* kTileModelOwner = "FramingBackgroundTileModel";


QVariant styleRole(const BackgroundStyle& style, int role) {
  using Role = FramingBackgroundTileModel::Role;
  return std::visit(
      [role](const auto& payload) -> QVariant {
        using Payload = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<Payload, BackgroundStyle::Solid>) {
          if (role == Role::StyleKindRole) return QStringLiteral("solid");
          if (role == Role::FirstHexRole) return qStringFromUtf8(payload.colorHex);
        } else if constexpr (std::is_same_v<Payload, BackgroundStyle::Gradient>) {
          if (role == Role::StyleKindRole) return QStringLiteral("gradient");
          if (role == Role::FirstHexRole) return qStringFromUtf8(payload.startHex);
          if (role == Role::SecondHexRole) return qStringFromUtf8(payload.endHex);
        } else if constexpr (std::is_same_v<Payload, BackgroundStyle::Wallpaper>) {
          if (role == Role::StyleKindRole) return QStringLiteral("wallpaper");
          if (role == Role::WallpaperRole) return static_cast<int>(caseIndex(payload.id));
        } else {
          if (role == Role::StyleKindRole) return QStringLiteral("image");
          if (role == Role::ImagePathRole) return qStringFromUtf8(payload.path);
        }
        if (role == Role::WallpaperRole) return 0;
        return QString();
      },
      style.value);
}

}  // namespace

FramingBackgroundTileModel::FramingBackgroundTileModel(QObject* parent) : QAbstractListModel(parent) {
  assertMainThread(kTileModelOwner);
}

void FramingBackgroundTileModel::update(std::vector<FramingBackgroundAsset> assets, const BackgroundStyle& current) {
  assertMainThread(kTileModelOwner);
  std::vector<bool> selected;
  selected.reserve(assets.size());
  for (const FramingBackgroundAsset& asset : assets) selected.push_back(asset.style == current);
  if (assets != assets_) {
    const bool countChanges = assets.size() != assets_.size();
    beginResetModel();
    assets_ = std::move(assets);
    selected_ = std::move(selected);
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
    case StyleKindRole:
    case FirstHexRole:
    case SecondHexRole:
    case WallpaperRole:
    case ImagePathRole:
      return styleRole(asset.style, role);
    default:
      return {};
  }
}

QHash<int, QByteArray> FramingBackgroundTileModel::roleNames() const {
  return {{AssetIDRole, "assetID"},     {TitleRole, "title"},         {SubtitleRole, "subtitle"},
          {SelectedRole, "selected"},   {StyleKindRole, "styleKind"}, {FirstHexRole, "firstHex"},
          {SecondHexRole, "secondHex"}, {WallpaperRole, "wallpaper"}, {ImagePathRole, "imagePath"}};
}

}  // namespace zividadaz::app
