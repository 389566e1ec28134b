#include "app/editor/workspace/EditorViewState.h"

#include "app/editor/workspace/EditorWorkspaceModel.h"

#include <algorithm>
#include <utility>

#include <QGuiApplication>
#include <QQuickWindow>

#include "app/design/chrome/ChromeResizeHold.h"
#include "app/editor/brandkits/BrandKitNaming.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

EditorViewState::EditorViewState(QObject* parent) : QObject(parent) {
  assertMainThread(kOwner);
  layoutAnimationEnd_.setSingleShot(true);
  connect(&layoutAnimationEnd_, &QTimer::timeout, this, &EditorViewState::layoutAnimatingChanged);
  chromeReleaseFallback_.setSingleShot(true);
  connect(&chromeReleaseFallback_, &QTimer::timeout, this, &EditorViewState::releaseChrome);
  // Connected first, so the hold starts before the first step's layout reaches the chrome.
  connect(this, &EditorViewState::handleChanged, this, &EditorViewState::holdChrome);
  connect(this, &EditorViewState::layoutAnimatingChanged, this, &EditorViewState::holdChrome);
}

EditorViewState::~EditorViewState() { cancelChromeRelease(); }

EditorWorkspaceModel* EditorViewState::workspace() const { return workspace_; }

EditorSessionModel* EditorViewState::session() const { return workspace_.data(); }

void EditorViewState::togglePreviewPlayback() {
  if (workspace_ != nullptr) workspace_->togglePreviewPlayback();
}

void EditorViewState::setWorkspace(EditorWorkspaceModel* workspace) {
  assertMainThread(kOwner);
  if (workspace == workspace_) return;
  disconnect(sourceSizeConnection_);
  workspace_ = workspace;
  if (workspace != nullptr) {
    sourceSizeConnection_ = connect(workspace, &EditorWorkspaceModel::previewSourceSizeChanged, this,
                                    &EditorViewState::canvasHeightChanged);
  }
  emit workspaceChanged();
  emit canvasHeightChanged();
}

void EditorViewState::setHostWindow(QQuickWindow* window) {
  assertMainThread(kOwner);
  if (window == hostWindow_) return;
  disconnect(hostWidthConnection_);
  disconnect(hostHeightConnection_);
  cancelChromeRelease();
  if (hostWindow_ != nullptr) ChromeResizeHold::of(*hostWindow_).setHeld(false);
  hostWindow_ = window;
  holdChrome();
  if (window != nullptr) {
    hostWidthConnection_ = connect(window, &QWindow::widthChanged, this, &EditorViewState::readHostWindow);
    hostHeightConnection_ = connect(window, &QWindow::heightChanged, this, &EditorViewState::readHostWindow);
    readHostWindow();
  }
  emit hostWindowChanged();
}

void EditorViewState::holdChrome() {
  if (hostWindow_ == nullptr) return;
  ChromeResizeHold& hold = ChromeResizeHold::of(*hostWindow_);
  if (isInspectorResizing() || isLayoutAnimating()) {
    cancelChromeRelease();
    hold.setHeld(true);
  } else if (hold.isHeld() && !chromeReleaseFallback_.isActive()) {
    releaseChromeAfterPicture();
  }
}

void EditorViewState::releaseChromeAfterPicture() {
  PreviewFrameFeed* feed = workspace_ != nullptr ? workspace_->previewFrameFeed() : nullptr;
  if (feed == nullptr) {
    releaseChrome();
    return;
  }
  chromeReleaseFallback_.start(kChromeReleaseWaitMs);
  // The canvas tells its new size after this (the signal that ended the hold reaches it later);
  // the picture drawn for it is shown by the next frame after it came.
  chromePictureConnection_ = connect(feed, &PreviewFrameFeed::frameReady, this, [this] {
    disconnect(chromePictureConnection_);
    if (hostWindow_ == nullptr) return;
    // Queued: the window may swap on its render thread.
    chromeSwapConnection_ = connect(hostWindow_, &QQuickWindow::frameSwapped, this, &EditorViewState::releaseChrome,
                                    Qt::QueuedConnection);
  });
}

void EditorViewState::releaseChrome() {
  cancelChromeRelease();
  if (hostWindow_ != nullptr) ChromeResizeHold::of(*hostWindow_).setHeld(false);
}

void EditorViewState::cancelChromeRelease() {
  chromeReleaseFallback_.stop();
  disconnect(chromePictureConnection_);
  disconnect(chromeSwapConnection_);
}

void EditorViewState::readHostWindow() {
  if (hostWindow_ != nullptr) updateHostWindowMetrics(hostWindow_->width(), hostWindow_->height());
}

void EditorViewState::setReduceMotion(bool on) {
  if (on == reduceMotion_) return;
  reduceMotion_ = on;
  const bool wasAnimating = isLayoutAnimating();
  if (on) layoutAnimationEnd_.stop();
  emit reduceMotionChanged();
  if (wasAnimating != isLayoutAnimating()) emit layoutAnimatingChanged();
}

void EditorViewState::animateNextLayout() {
  if (reduceMotion_) return;
  const bool was = isLayoutAnimating();
  layoutAnimationEnd_.start(kLayoutAnimationMs);
  if (!was) emit layoutAnimatingChanged();
}

void EditorViewState::setPreviewMaximized(bool on) {
  if (on == isPreviewMaximized_) return;
  animateNextLayout();
  isPreviewMaximized_ = on;
  emit previewStateChanged();
  emit canvasHeightChanged();
}

void EditorViewState::setPreviewUndocked(bool on) {
  if (on == isPreviewUndocked_) return;
  animateNextLayout();
  isPreviewUndocked_ = on;
  emit previewStateChanged();
}

double EditorViewState::previewCanvasHeight() const {
  std::optional<double> aspect;
  if (workspace_ != nullptr && workspace_->previewSourceSize()) {
    const Size2D& source = *workspace_->previewSourceSize();
    if (source.width > 0 && source.height > 0) aspect = source.width / source.height;
  }
  return layout_.previewCanvasHeight(isPreviewMaximized_, aspect);
}

double EditorViewState::handleAccentOpacity() const {
  if (layout_.isDragging()) return 0.82;
  return isResizeHovering_ ? 0.78 : 0.38;
}

void EditorViewState::changeLayout(const std::function<void()>& change) {
  const EditorShellLayout before = layout_;
  const bool hoveringBefore = isResizeHovering_;
  change();
  // Stacked columns have no handle: whatever it was doing stops.
  if (!layout_.isSideBySide()) {
    layout_.dragCancelled();
    isResizeHovering_ = false;
  }
  const bool handleMoved = before.isDragging() != layout_.isDragging() || hoveringBefore != isResizeHovering_;
  // A drag that starts is announced before the layout it moves, and one that ends after its last
  // layout: a view that holds its size during the drag (the preview) sees neither step's size.
  const bool dragStarts = !before.isDragging() && layout_.isDragging();
  if (handleMoved && dragStarts) emit handleChanged();
  if (before.hostSize() != layout_.hostSize() || before.inspectorWidth() != layout_.inspectorWidth() ||
      before.isSideBySide() != layout_.isSideBySide()) {
    emit layoutChanged();
    emit canvasHeightChanged();
  } else if (before.canvasRoom() != layout_.canvasRoom()) {
    emit canvasHeightChanged();
  }
  if (handleMoved && !dragStarts) emit handleChanged();
}

void EditorViewState::updateHostWindowMetrics(double width, double height) {
  assertMainThread(kOwner);
  changeLayout([&] { layout_.updateHostSize({width, height}); });
}

void EditorViewState::setCanvasRoom(double height) {
  assertMainThread(kOwner);
  changeLayout([&] { layout_.updateCanvasRoom(height); });
}

void EditorViewState::setInspectorResizeHovering(bool hovering) {
  assertMainThread(kOwner);
  changeLayout([&] { isResizeHovering_ = hovering && layout_.isSideBySide(); });
}

void EditorViewState::dragInspectorHandle(double translation) {
  assertMainThread(kOwner);
  if (!layout_.isSideBySide()) return;
  changeLayout([&] { layout_.dragChanged(translation); });
}

void EditorViewState::endInspectorHandleDrag(double translation) {
  assertMainThread(kOwner);
  if (!layout_.isSideBySide()) return;
  changeLayout([&] { layout_.dragEnded(translation); });
}

void EditorViewState::togglePreviewMaximized() {
  assertMainThread(kOwner);
  if (const auto maximized = EditorShellLayout::toggledMaximized(isPreviewMaximized_, isPreviewUndocked_)) {
    emit previewMaximizedChangeRequested(*maximized);
  }
}

void EditorViewState::jumpPreviewToStart() {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  workspace_->setPreviewPlayhead(workspace_->isTrimActive() ? workspace_->trimRange().startTime : 0.0);
}

void EditorViewState::jumpPreviewToEnd() {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  workspace_->setPreviewPlayhead(workspace_->isTrimActive() ? workspace_->trimRange().endTime
                                                            : workspace_->previewDuration());
}

void EditorViewState::resetTrimRange() {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  workspace_->setTrimStart(0);
  // Read after the first edit, which may have changed it.
  workspace_->setTrimEnd(workspace_->previewDuration());
}

void EditorViewState::addDefaultSpeedRegion() {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  const auto span = EditorShellLayout::defaultSpeedRegionSpan(workspace_->previewPlayhead(), workspace_->previewDuration());
  workspace_->addSpeedRegion(span.start, span.end, PlaybackSpeed::x2);
}

void EditorViewState::addDefaultAnnotation(AnnotationType type, std::string content) {
  assertMainThread(kOwner);
  if (workspace_ == nullptr) return;
  const auto span = EditorShellLayout::defaultAnnotationSpan(workspace_->previewPlayhead(), workspace_->previewDuration());
  workspace_->addAnnotation(type, span.start, span.end, std::move(content));
}

void EditorViewState::presentShortcutReference() {
  assertMainThread(kOwner);
  if (isShortcutReferencePresented_) return;
  isShortcutReferencePresented_ = true;
  shortcutReferenceWindow_ = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
  emit flagsChanged();
}

QQuickWindow* EditorViewState::shortcutReferenceWindow() const {
  return shortcutReferenceWindow_ != nullptr ? shortcutReferenceWindow_.data() : hostWindow_.data();
}

bool EditorViewState::isZoomSegmentExpanded(const QString& id) const {
  return expandedZoomSegmentIDs_.contains(id, Qt::CaseInsensitive);
}

void EditorViewState::setZoomSegmentExpanded(const QString& id, bool expanded) {
  assertMainThread(kOwner);
  if (expanded == isZoomSegmentExpanded(id)) return;
  if (expanded) {
    expandedZoomSegmentIDs_.append(id.toUpper());
  } else {
    expandedZoomSegmentIDs_.removeIf([&](const QString& candidate) { return candidate.compare(id, Qt::CaseInsensitive) == 0; });
  }
  emit flagsChanged();
}

void EditorViewState::toggleZoomSegmentExpanded(const QString& id) { setZoomSegmentExpanded(id, !isZoomSegmentExpanded(id)); }

void EditorViewState::saveBrandKitFromDraft() {
  assertMainThread(kOwner);
  const std::optional<std::string> name = BrandKitNaming::savedName(brandKitNameDraft_.toStdString());
  if (!name) return;
  if (workspace_ != nullptr) workspace_->createBrandKit(*name, BrandKitNaming::kAuthor);
  // At once, not when the save ends: a failed save leaves the field empty too.
  brandKitNameDraft_.clear();
  emit flagsChanged();
}

QString EditorViewState::brandKitRenameName(const QString& kitName) const {
  return QString::fromStdString(BrandKitNaming::renamedName(brandKitNameDraft_.toStdString(), kitName.toStdString()));
}

void EditorViewState::renameBrandKit(const QString& kitID, const QString& kitName) {
  assertMainThread(kOwner);
  const std::optional<Uuid> id = Uuid::parse(kitID.toStdString());
  if (workspace_ == nullptr || !id) return;
  workspace_->renameBrandKit(*id, brandKitRenameName(kitName).toStdString());
}

void EditorViewState::chooseUtilityBrandKit(const QString& kitID) {
  assertMainThread(kOwner);
  selectedUtilityBrandKitID_ = kitID;
  emit flagsChanged();
  // Every choice of a kit applies it, the same one again included.
  if (const std::optional<Uuid> id = Uuid::parse(kitID.toStdString()); id && workspace_ != nullptr) {
    workspace_->applyBrandKit(*id);
  }
}

void EditorViewState::openBrandKitManager() {
  assertMainThread(kOwner);
  isUtilitiesPopoverPresented_ = false;
  emit flagsChanged();
  isBrandKitManagerPresented_ = true;
  emit flagsChanged();
}

}  // namespace zividadaz::app
