#include "app/shortcuts/FixedShortcutModel.h"

#include <QString>

#include "app/shortcuts/ShortcutConfiguration.h"

namespace zividadaz::app {
namespace {

// The one reserved shortcut that belongs to rebinding itself rather than to the application.
bool cancelsRebinding(const FixedShortcut& shortcut) {
  return shortcut.label == "Cancel Rebinding";
}

}  // namespace

int FixedShortcutModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ShortcutConfiguration::fixedShortcuts().size());
}

QVariant FixedShortcutModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const FixedShortcut& shortcut = ShortcutConfiguration::fixedShortcuts()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case LabelRole: return QString::fromStdString(shortcut.label);
    case BindingLabelRole: return QString::fromStdString(shortcut.binding.displayLabel());
    case SettingsDetailRole:
      return cancelsRebinding(shortcut) ? QStringLiteral("Reserved while editing shortcut bindings.")
                                        : QStringLiteral("Reserved app command.");
    case ReferenceDetailRole:
      return cancelsRebinding(shortcut) ? QStringLiteral("Used only while recording a new shortcut.")
                                        : QStringLiteral("Core Linux app command.");
    default: return {};
  }
}

QHash<int, QByteArray> FixedShortcutModel::roleNames() const {
  return {{LabelRole, "label"},
          {BindingLabelRole, "bindingLabel"},
          {SettingsDetailRole, "settingsDetail"},
          {ReferenceDetailRole, "referenceDetail"}};
}

}  // namespace zividadaz::app
