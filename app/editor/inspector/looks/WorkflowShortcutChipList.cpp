#include "app/editor/inspector/looks/WorkflowShortcutChipList.h"

#include <algorithm>

#include "app/editor/inspector/looks/EditorWorkflowGuideBuilder.h"
#include "app/editor/inspector/looks/WorkflowShortcutLooks.h"
#include "app/editor/inspector/looks/WorkflowShortcutSelection.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {
namespace {

constexpr const char* kChipListOwner = "WorkflowShortcutChipList";

}  // namespace

WorkflowShortcutChipList::WorkflowShortcutChipList(QObject* parent) : QAbstractListModel(parent) {
  assertMainThread(kChipListOwner);
}

void WorkflowShortcutChipList::setWorkspace(EditorSessionModel* workspace) {
  assertMainThread(kChipListOwner);
  if (workspace == workspace_) return;
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  connections_.clear();
  workspace_ = workspace;
  if (workspace != nullptr) {
    using M = EditorSessionModel;
    // The guide's list depends on these two; every other mark on the styles.
    for (auto changed : {&M::zoomSegmentsChanged, &M::watermarkStyleChanged}) {
      connections_.push_back(connect(workspace, changed, this, &WorkflowShortcutChipList::rebuild));
    }
    for (auto changed : {&M::cursorStyleChanged, &M::typingStyleChanged, &M::framingStyleChanged,
                         &M::cameraPiPStyleChanged, &M::motionBlurStyleChanged}) {
      connections_.push_back(connect(workspace, changed, this, &WorkflowShortcutChipList::remark));
    }
    connections_.push_back(connect(workspace, &QObject::destroyed, this, [this] { setWorkspace(nullptr); }));
  }
  rebuild();
  emit workspaceChanged();
}

void WorkflowShortcutChipList::setModuleName(const QString& name) {
  assertMainThread(kChipListOwner);
  if (name == moduleName_) return;
  moduleName_ = name;
  moduleKey_ = name.toStdString();
  rebuild();
  emit moduleNameChanged();
}

bool WorkflowShortcutChipList::wears(EditorWorkflowShortcutID id) const {
  const EditorSessionModel& w = *workspace_;
  return WorkflowShortcutSelection::isSelected(
      id, {w.zoomSegments(), w.cursorStyle(), w.typingStyle(), w.framingStyle(), w.watermarkStyle(),
           w.cameraPiPStyle(), w.motionBlurStyle()});
}

void WorkflowShortcutChipList::rebuild() {
  std::span<const EditorWorkflowShortcut> shortcuts;
  if (workspace_ != nullptr) {
    guideSnapshot_.selectedTrack = moduleKey_;
    guideSnapshot_.hasZoomSegments = !workspace_->zoomSegments().empty();
    guideSnapshot_.watermarkEnabled = workspace_->watermarkStyle().enabled;
    shortcuts = EditorWorkflowGuideBuilder::makeGuide(guideSnapshot_).shortcuts;
  }
  const bool same = std::equal(shortcuts.begin(), shortcuts.end(), chips_.begin(), chips_.end(),
                               [](const EditorWorkflowShortcut& s, const Chip& c) { return s.id == c.shortcut.id; });
  if (same) {
    remark();
    return;
  }
  const int before = count();
  beginResetModel();
  chips_.clear();
  for (const EditorWorkflowShortcut& shortcut : shortcuts) chips_.push_back({shortcut, wears(shortcut.id)});
  endResetModel();
  if (before != count()) emit countChanged();
}

void WorkflowShortcutChipList::remark() {
  if (workspace_ == nullptr) return;
  for (std::size_t row = 0; row < chips_.size(); ++row) {
    const bool selected = wears(chips_[row].shortcut.id);
    if (selected == chips_[row].selected) continue;
    chips_[row].selected = selected;
    const QModelIndex at = index(static_cast<int>(row));
    emit dataChanged(at, at, {IsSelectedRole});
  }
}

void WorkflowShortcutChipList::apply(int row) {
  assertMainThread(kChipListOwner);
  if (workspace_ == nullptr || row < 0 || row >= count()) return;
  WorkflowShortcutLooks(*workspace_).applyWorkflowShortcut(chipAt(row).id);
}

int WorkflowShortcutChipList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant WorkflowShortcutChipList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Chip& chip = chips_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case TitleRole:
      return QString::fromUtf8(chip.shortcut.title.data(), static_cast<qsizetype>(chip.shortcut.title.size()));
    case SubtitleRole:
      return QString::fromUtf8(chip.shortcut.subtitle.data(), static_cast<qsizetype>(chip.shortcut.subtitle.size()));
    case IsSelectedRole:
      return chip.selected;
    default:
      return {};
  }
}

QHash<int, QByteArray> WorkflowShortcutChipList::roleNames() const {
  return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {IsSelectedRole, "isSelected"}};
}

}  // namespace zividadaz::app
