#include "app/editor/toolbar/EditorCommandBridge.h"

#include "app/design/accessibility/KeyAutoRepeat.h"
#include "app/editor/session/EditorSessionModel.h"

#include "app/support/MainThread.h"

namespace zividadaz::app {

const std::array<EditorCommandBridge::Command, 14>& EditorCommandBridge::commands() {
  using A = ShortcutAction;
  static constexpr std::array<Command, 14> kCommands{{
      {A::openProject, "Open Project"},
      {A::saveProject, "Save Project"},
      {A::exportProject, "Export MP4"},
      {A::undo, "Undo"},
      {A::redo, "Redo"},
      {A::playPausePreview, "Play / Pause Preview"},
      {A::jumpTrimStart, "Jump To Trim Start"},
      {A::jumpTrimEnd, "Jump To Trim End"},
      {A::toggleDetachedPreview, "Toggle Detached Preview"},
      {A::addSpeedRegion, "Add Speed Region"},
      {A::addTextAnnotation, "Add Text Annotation"},
      {A::addImageAnnotation, "Add Image Annotation"},
      {A::addFigureAnnotation, "Add Figure Annotation"},
      {A::showShortcutReference, "Show Shortcut Reference"},
  }};
  return kCommands;
}

EditorCommandBridge::EditorCommandBridge(QObject* parent) : QAbstractListModel(parent) { assertMainThread(kOwner); }

EditorCommandBridge::~EditorCommandBridge() = default;

void EditorCommandBridge::setViewState(EditorViewState* state) {
  assertMainThread(kOwner);
  if (state == viewState_) return;
  disconnect(viewWorkspaceConnection_);
  viewState_ = state;
  if (state != nullptr) {
    viewWorkspaceConnection_ = connect(state, &EditorViewState::workspaceChanged, this, &EditorCommandBridge::watchWorkspace);
  }
  watchWorkspace();
  emit viewStateChanged();
}

void EditorCommandBridge::watchWorkspace() {
  disconnect(undoConnection_);
  disconnect(redoConnection_);
  if (EditorSessionModel* session = viewState_ ? viewState_->session() : nullptr) {
    const auto enabledChanged = [this] { refresh({EnabledRole}); };
    undoConnection_ = connect(session, &EditorSessionModel::canUndoChanged, this, enabledChanged);
    redoConnection_ = connect(session, &EditorSessionModel::canRedoChanged, this, enabledChanged);
  }
  refresh({EnabledRole});
}

void EditorCommandBridge::setKeys(EditorCommandKeys* keys) {
  assertMainThread(kOwner);
  if (keys == keys_) return;
  disconnect(keysConnection_);
  keys_ = keys;
  if (keys != nullptr) {
    keysConnection_ = connect(keys, &EditorCommandKeys::bindingsChanged, this, [this] { refresh({SequenceRole}); });
  }
  refresh({SequenceRole});
  emit keysChanged();
}

void EditorCommandBridge::setCanExport(bool on) {
  if (on == canExport_) return;
  canExport_ = on;
  refresh({EnabledRole});
  emit flagsChanged();
}

void EditorCommandBridge::setIsExporting(bool on) {
  if (on == isExporting_) return;
  isExporting_ = on;
  refresh({EnabledRole});
  emit flagsChanged();
}

void EditorCommandBridge::setIsBusy(bool on) {
  if (on == isBusy_) return;
  isBusy_ = on;
  refresh({EnabledRole});
  emit flagsChanged();
}

void EditorCommandBridge::setActive(bool on) {
  if (on == active_) return;
  active_ = on;
  refresh({EnabledRole});
  emit flagsChanged();
}

QKeySequence EditorCommandBridge::sequence(ShortcutAction action) const {
  return keys_ == nullptr ? QKeySequence() : keys_->keyboardShortcut(action);
}

bool EditorCommandBridge::isEnabled(ShortcutAction action) const {
  if (!active_ || viewState_ == nullptr) return false;
  const EditorSessionModel* session = viewState_->session();
  switch (action) {
    case ShortcutAction::exportProject: return !isBusy_ && !isExporting_ && canExport_;
    case ShortcutAction::undo: return session != nullptr && session->canUndo();
    case ShortcutAction::redo: return session != nullptr && session->canRedo();
    default: return true;
  }
}

void EditorCommandBridge::run(ShortcutAction action) {
  assertMainThread(kOwner);
  if (!isEnabled(action)) return;
  EditorViewState& state = *viewState_;
  EditorSessionModel* session = state.session();
  switch (action) {
    case ShortcutAction::openProject: emit openProjectRequested(); return;
    case ShortcutAction::saveProject: emit saveProjectRequested(); return;
    case ShortcutAction::exportProject: emit exportRequested(); return;
    case ShortcutAction::toggleDetachedPreview: emit togglePreviewUndockedRequested(); return;
    case ShortcutAction::showShortcutReference: state.presentShortcutReference(); return;
    case ShortcutAction::jumpTrimStart: state.jumpPreviewToStart(); return;
    case ShortcutAction::jumpTrimEnd: state.jumpPreviewToEnd(); return;
    case ShortcutAction::addSpeedRegion: state.addDefaultSpeedRegion(); return;
    case ShortcutAction::addTextAnnotation: state.addDefaultAnnotation(AnnotationType::text, "Callout"); return;
    case ShortcutAction::addImageAnnotation: state.addDefaultAnnotation(AnnotationType::image, ""); return;
    case ShortcutAction::addFigureAnnotation: state.addDefaultAnnotation(AnnotationType::figure, ""); return;
    case ShortcutAction::undo:
      if (session != nullptr) session->undo();
      return;
    case ShortcutAction::redo:
      if (session != nullptr) session->redo();
      return;
    case ShortcutAction::playPausePreview: state.togglePreviewPlayback(); return;
  }
}

void EditorCommandBridge::run(int row) {
  if (row < 0 || row >= rowCount()) return;
  const ShortcutAction action = commands()[static_cast<std::size_t>(row)].action;
  // A held key flips a state once, as it presses a control once.
  if (!repeatsWhileHeld(action) && KeyAutoRepeat::shortcutPressRepeats()) return;
  run(action);
}

int EditorCommandBridge::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(commands().size());
}

QVariant EditorCommandBridge::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Command& command = commands()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case TitleRole: return QString::fromUtf8(command.title.data(), static_cast<qsizetype>(command.title.size()));
    case SequenceRole: return sequence(command.action).toString(QKeySequence::PortableText);
    case EnabledRole: return isEnabled(command.action);
    default: return {};
  }
}

QHash<int, QByteArray> EditorCommandBridge::roleNames() const {
  return {{TitleRole, "title"}, {SequenceRole, "sequence"}, {EnabledRole, "commandEnabled"}};
}

void EditorCommandBridge::refresh(const QList<int>& roles) {
  emit dataChanged(index(0), index(rowCount() - 1), roles);
}

}  // namespace zividadaz::app
