#include "app/shortcuts/ShortcutRowModel.h"

#include <QString>

#include "app/support/MainThread.h"
#include "app/support/Utf8Text.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {
namespace {

std::vector<ShortcutAction> listedActions(const QString& groupName) {
  std::vector<ShortcutAction> listed;
  for (const ShortcutActionGroup group : allCases<ShortcutActionGroup>()) {
    if (groupName.isEmpty() || groupName == qStringFromUtf8(rawValue(group))) {
      for (const ShortcutAction action : ShortcutManager::actions(group)) listed.push_back(action);
    }
  }
  return listed;
}

}  // namespace

ShortcutRowModel::ShortcutRowModel(QObject* parent) : QAbstractListModel(parent), actions_(listedActions({})) {
  assertMainThread("ShortcutRowModel");
}

void ShortcutRowModel::setManager(ShortcutManager* manager) {
  assertMainThread("ShortcutRowModel");
  if (manager == manager_) return;
  reset([this, manager] {
    disconnect(configurationConnection_);
    disconnect(managerGoneConnection_);
    manager_ = manager;
    if (manager_ != nullptr) {
      configurationConnection_ =
          connect(manager_, &ShortcutManager::configurationChanged, this, &ShortcutRowModel::relabel);
      // The rows vanish with the manager (the pointer is already null when this runs): views hear
      // it as a reset, not as rows that stop answering.
      managerGoneConnection_ = connect(manager_, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
        if (!actions_.empty()) emit countChanged();
        emit managerChanged();
      });
    }
  });
  emit managerChanged();
}

void ShortcutRowModel::setGroup(const QString& group) {
  assertMainThread("ShortcutRowModel");
  if (group == group_) return;
  reset([this, &group] {
    group_ = group;
    actions_ = listedActions(group_);
  });
  emit groupChanged();
}

QString ShortcutRowModel::groupTitle() const {
  const std::optional<ShortcutActionGroup> listed = fromRaw<ShortcutActionGroup>(group_.toStdString());
  return listed ? qStringFromUtf8(title(*listed)) : QString();
}

QStringList ShortcutRowModel::groups() {
  QStringList names;
  for (const ShortcutActionGroup group : allCases<ShortcutActionGroup>()) {
    if (!ShortcutManager::actions(group).empty()) names.append(qStringFromUtf8(rawValue(group)));
  }
  return names;
}

int ShortcutRowModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || manager_ == nullptr) return 0;
  return static_cast<int>(actions_.size());
}

QVariant ShortcutRowModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || manager_ == nullptr) return {};
  const ShortcutAction action = actions_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case ActionRole: return qStringFromUtf8(rawValue(action));
    case TitleRole: return qStringFromUtf8(title(action));
    case SummaryRole: return qStringFromUtf8(summary(action));
    case BindingLabelRole: return QString::fromStdString(manager_->configuration().binding(action).displayLabel());
    default: return {};
  }
}

QHash<int, QByteArray> ShortcutRowModel::roleNames() const {
  return {{ActionRole, "action"}, {TitleRole, "title"}, {SummaryRole, "summary"}, {BindingLabelRole, "bindingLabel"}};
}

void ShortcutRowModel::relabel() {
  if (rowCount() == 0) return;
  emit dataChanged(index(0), index(rowCount() - 1), {BindingLabelRole});
}

void ShortcutRowModel::reset(const std::function<void()>& change) {
  const int before = rowCount();
  beginResetModel();
  change();
  endResetModel();
  if (rowCount() != before) emit countChanged();
}

}  // namespace zividadaz::app
