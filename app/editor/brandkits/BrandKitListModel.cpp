#include "app/editor/brandkits/BrandKitListModel.h"

#include "app/editor/brandkits/BrandKitNaming.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {
namespace {

constexpr const char* kKitListOwner = "BrandKitListModel";

QString kitText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

BrandKitListModel::BrandKitListModel(QObject* parent) : QAbstractListModel(parent) { assertMainThread(kKitListOwner); }

void BrandKitListModel::setWorkspace(EditorWorkspaceModel* workspace) {
  assertMainThread(kKitListOwner);
  if (workspace == workspace_) return;
  disconnect(presetsConnection_);
  workspace_ = workspace;
  if (workspace != nullptr) {
    presetsConnection_ =
        connect(workspace, &EditorWorkspaceModel::brandKitPresetsChanged, this, &BrandKitListModel::reload);
  }
  reload();
  emit workspaceChanged();
}

void BrandKitListModel::reload() {
  const int before = count();
  beginResetModel();
  if (workspace_ != nullptr) {
    kits_ = workspace_->brandKitPresets();
  } else {
    kits_.clear();
  }
  endResetModel();
  if (before != count()) emit countChanged();
  emit namesChanged();
}

int BrandKitListModel::count() const { return static_cast<int>(kits_.size()); }

QString BrandKitListModel::countBadge() const { return kitText(BrandKitNaming::countBadge(kits_.size())); }

QStringList BrandKitListModel::pickerEntries() const {
  QStringList result{QStringLiteral("Choose a kit")};
  for (const BrandKitPreset& kit : kits_) result.append(kitText(kit.name));
  return result;
}

int BrandKitListModel::rowOf(const QString& kitID) const {
  const std::optional<Uuid> id = Uuid::parse(kitID.toStdString());
  if (!id) return -1;
  for (std::size_t row = 0; row < kits_.size(); ++row) {
    if (kits_[row].id == *id) return static_cast<int>(row);
  }
  return -1;
}

QString BrandKitListModel::kitIDAt(int row) const {
  if (row < 0 || row >= count()) return {};
  return kitText(kits_[static_cast<std::size_t>(row)].id.toString());
}

void BrandKitListModel::apply(const QString& kitID) {
  assertMainThread(kKitListOwner);
  const std::optional<Uuid> id = Uuid::parse(kitID.toStdString());
  if (workspace_ != nullptr && id) workspace_->applyBrandKit(*id);
}

void BrandKitListModel::duplicate(const QString& kitID) {
  assertMainThread(kKitListOwner);
  const std::optional<Uuid> id = Uuid::parse(kitID.toStdString());
  // No name: the library names the copy after its source.
  if (workspace_ != nullptr && id) workspace_->duplicateBrandKit(*id, std::nullopt);
}

void BrandKitListModel::remove(const QString& kitID) {
  assertMainThread(kKitListOwner);
  const std::optional<Uuid> id = Uuid::parse(kitID.toStdString());
  if (workspace_ != nullptr && id) workspace_->deleteBrandKit(*id);
}

int BrandKitListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant BrandKitListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const BrandKitPreset& kit = kits_[static_cast<std::size_t>(index.row())];
  using Action = BrandKitNaming::RowAction;
  switch (role) {
    case KitIDRole:
      return kitText(kit.id.toString());
    case NameRole:
      return kitText(kit.name);
    case ApplyTooltipRole:
      return kitText(BrandKitNaming::tooltip(Action::apply, kit.name));
    case RenameTooltipRole:
      return kitText(BrandKitNaming::tooltip(Action::rename, kit.name));
    case DuplicateTooltipRole:
      return kitText(BrandKitNaming::tooltip(Action::duplicate, kit.name));
    case DeleteTooltipRole:
      return kitText(BrandKitNaming::tooltip(Action::remove, kit.name));
    default:
      return {};
  }
}

QHash<int, QByteArray> BrandKitListModel::roleNames() const {
  return {{KitIDRole, "kitID"},
          {NameRole, "name"},
          {ApplyTooltipRole, "applyTooltip"},
          {RenameTooltipRole, "renameTooltip"},
          {DuplicateTooltipRole, "duplicateTooltip"},
          {DeleteTooltipRole, "deleteTooltip"}};
}

}  // namespace zividadaz::app
