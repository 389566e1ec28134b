#pragma once

#include <functional>
#include <string>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQmlIntegration>

#include "app/editor/workspace/EditorShellLayout.h"
#include "engine/timeline/styles/AnnotationStyle.h"

// The workspace is only pointed at here: the views' helpers that share this state (the toolbar's
// commands, the annotation list) do not compile against the whole workspace.
Q_MOC_INCLUDE("app/editor/workspace/EditorWorkspaceModel.h")

namespace zividadaz::app {

class EditorSessionModel;
class EditorWorkspaceModel;

// The editor view's own state: the shell's layout for the host window's size, the inspector's
// drag handle, the preview canvas's height and the flags of sheets, popovers and disclosures.
// The view owns one for as long as it stays in its window; it does not belong to the workspace,
// so a new workspace keeps the inspector width and the flags. Also the editor's shared actions
// (jumps, default speed region and annotation), which act on the current workspace.
//
// Main thread only.
class EditorViewState : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorWorkspaceModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  // The window whose content size lays the shell out; until one reports a size, 1440 by 900.
  Q_PROPERTY(QQuickWindow* hostWindow READ hostWindow WRITE setHostWindow NOTIFY hostWindowChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
  Q_PROPERTY(bool isPreviewMaximized READ isPreviewMaximized WRITE setPreviewMaximized NOTIFY previewStateChanged)
  Q_PROPERTY(bool isPreviewUndocked READ isPreviewUndocked WRITE setPreviewUndocked NOTIFY previewStateChanged)

  // Milliseconds of the shell's ease-in-out changes; 0 under reduced motion.
  Q_PROPERTY(int layoutAnimationDuration READ layoutAnimationDuration NOTIFY reduceMotionChanged)
  // True for the length of that change after the preview is maximised, restored, undocked or
  // docked; never under reduced motion. Other size changes (the window, the handle) apply at once.
  Q_PROPERTY(bool isLayoutAnimating READ isLayoutAnimating NOTIFY layoutAnimatingChanged)
  Q_PROPERTY(double hostWidth READ hostWidth NOTIFY layoutChanged)
  Q_PROPERTY(double hostHeight READ hostHeight NOTIFY layoutChanged)
  Q_PROPERTY(bool isSideBySide READ isSideBySide NOTIFY layoutChanged)
  Q_PROPERTY(double inspectorWidth READ inspectorWidth NOTIFY layoutChanged)
  Q_PROPERTY(double previewCanvasHeight READ previewCanvasHeight NOTIFY canvasHeightChanged)
  // What the view measured: the height the maximised canvas may take with the window's bars, the
  // toolbar and the transport still inside the window.
  Q_PROPERTY(double canvasRoom READ canvasRoom WRITE setCanvasRoom NOTIFY canvasHeightChanged)

  Q_PROPERTY(double handleWidth READ handleWidth CONSTANT)
  Q_PROPERTY(double defaultInspectorWidth READ defaultInspectorWidth CONSTANT)
  Q_PROPERTY(bool isInspectorResizeHovering READ isInspectorResizeHovering NOTIFY handleChanged)
  Q_PROPERTY(bool isInspectorResizing READ isInspectorResizing NOTIFY handleChanged)
  // The grip's opacity: 0.82 of the strong accent while resizing, else 0.78 of the panel border
  // while hovered, else 0.38 of it.
  Q_PROPERTY(double handleAccentOpacity READ handleAccentOpacity NOTIFY handleChanged)
  // Hovered or dragged: the left-right resize cursor; otherwise the arrow.
  Q_PROPERTY(bool showsResizeCursor READ showsResizeCursor NOTIFY handleChanged)

  Q_PROPERTY(bool isShortcutReferencePresented MEMBER isShortcutReferencePresented_ NOTIFY flagsChanged)
  // The window the reference was last asked from: the one that had the keyboard then (the
  // detached preview's, from its keys), else the host window. It opens over that window, not
  // behind it.
  Q_PROPERTY(QQuickWindow* shortcutReferenceWindow READ shortcutReferenceWindow NOTIFY flagsChanged)
  Q_PROPERTY(QString brandKitNameDraft MEMBER brandKitNameDraft_ NOTIFY flagsChanged)
  Q_PROPERTY(bool isUtilitiesPopoverPresented MEMBER isUtilitiesPopoverPresented_ NOTIFY flagsChanged)
  Q_PROPERTY(bool isBrandKitManagerPresented MEMBER isBrandKitManagerPresented_ NOTIFY flagsChanged)
  // Upper-case UUID text; empty for none.
  Q_PROPERTY(QString selectedUtilityBrandKitID MEMBER selectedUtilityBrandKitID_ NOTIFY flagsChanged)
  Q_PROPERTY(QStringList expandedZoomSegmentIDs MEMBER expandedZoomSegmentIDs_ NOTIFY flagsChanged)
  Q_PROPERTY(bool isCursorAdvancedExpanded MEMBER isCursorAdvancedExpanded_ NOTIFY flagsChanged)
  Q_PROPERTY(bool isTypingAdvancedExpanded MEMBER isTypingAdvancedExpanded_ NOTIFY flagsChanged)
  Q_PROPERTY(bool isMotionBlurAdvancedExpanded MEMBER isMotionBlurAdvancedExpanded_ NOTIFY flagsChanged)
  Q_PROPERTY(bool isFramingCanvasExpanded MEMBER isFramingCanvasExpanded_ NOTIFY flagsChanged)
  Q_PROPERTY(bool isFramingShadowExpanded MEMBER isFramingShadowExpanded_ NOTIFY flagsChanged)
  Q_PROPERTY(bool isWatermarkAppearanceExpanded MEMBER isWatermarkAppearanceExpanded_ NOTIFY flagsChanged)
  Q_PROPERTY(bool isCameraAdvancedExpanded MEMBER isCameraAdvancedExpanded_ NOTIFY flagsChanged)

 public:
  explicit EditorViewState(QObject* parent = nullptr);
  ~EditorViewState() override;

  EditorWorkspaceModel* workspace() const;
  void setWorkspace(EditorWorkspaceModel* workspace);
  // The open workspace's session (its edits, undo and redo), or none.
  EditorSessionModel* session() const;
  // Plays or pauses the open workspace's preview.
  void togglePreviewPlayback();
  QQuickWindow* hostWindow() const { return hostWindow_; }
  void setHostWindow(QQuickWindow* window);
  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool on);
  bool isPreviewMaximized() const { return isPreviewMaximized_; }
  void setPreviewMaximized(bool on);
  bool isPreviewUndocked() const { return isPreviewUndocked_; }
  void setPreviewUndocked(bool on);

  int layoutAnimationDuration() const { return reduceMotion_ ? 0 : kLayoutAnimationMs; }
  bool isLayoutAnimating() const { return layoutAnimationEnd_.isActive(); }
  const EditorShellLayout& layout() const { return layout_; }
  double hostWidth() const { return layout_.hostWidth(); }
  double hostHeight() const { return layout_.hostHeight(); }
  bool isSideBySide() const { return layout_.isSideBySide(); }
  double inspectorWidth() const { return layout_.inspectorWidth(); }
  double previewCanvasHeight() const;
  double canvasRoom() const { return layout_.canvasRoom().value_or(0); }
  void setCanvasRoom(double height);
  static double handleWidth() { return EditorShellLayout::kHandleWidth; }
  static double defaultInspectorWidth() { return EditorShellLayout::kDefaultInspectorWidth; }

  bool isInspectorResizeHovering() const { return isResizeHovering_; }
  bool isInspectorResizing() const { return layout_.isDragging(); }
  double handleAccentOpacity() const;
  bool showsResizeCursor() const { return isResizeHovering_ || layout_.isDragging(); }
  bool isShortcutReferencePresented() const { return isShortcutReferencePresented_; }
  QQuickWindow* shortcutReferenceWindow() const;

  // The host window's content size; a side not greater than 0 is ignored.
  Q_INVOKABLE void updateHostWindowMetrics(double width, double height);
  Q_INVOKABLE void setInspectorResizeHovering(bool hovering);
  // The handle's drag, `translation` points from its start (to the left widens the inspector).
  Q_INVOKABLE void dragInspectorHandle(double translation);
  Q_INVOKABLE void endInspectorHandleDrag(double translation);

  // Asks the creator to flip the maximised preview (`previewMaximizedChangeRequested`); nothing
  // while the preview is undocked.
  Q_INVOKABLE void togglePreviewMaximized();
  Q_INVOKABLE void jumpPreviewToStart();
  Q_INVOKABLE void jumpPreviewToEnd();
  // The whole take again: trim start 0, then the end at the take's duration.
  Q_INVOKABLE void resetTrimRange();
  // A 2.0x region of about a second at the playhead.
  Q_INVOKABLE void addDefaultSpeedRegion();
  // An annotation of about 1.5 s at the playhead.
  void addDefaultAnnotation(AnnotationType type, std::string content);
  Q_INVOKABLE void presentShortcutReference();

  // The Zoom module's expanded rows, by segment id text (either case). Nothing removes an id when
  // its segment goes; an id of no segment has no effect.
  Q_INVOKABLE bool isZoomSegmentExpanded(const QString& id) const;
  Q_INVOKABLE void setZoomSegmentExpanded(const QString& id, bool expanded);
  Q_INVOKABLE void toggleZoomSegmentExpanded(const QString& id);

  // The brand-kit controls that read the shared name draft. Saving starts the workspace's save of
  // the trimmed draft by "local" and empties the draft at once; a blank draft does nothing and
  // keeps its text.
  Q_INVOKABLE void saveBrandKitFromDraft();
  // Renames the kit a row shows to `brandKitRenameName` of its name; the draft stays.
  Q_INVOKABLE void renameBrandKit(const QString& kitID, const QString& kitName);
  // The trimmed draft, or `kitName` + " Renamed" while the draft is blank.
  Q_INVOKABLE QString brandKitRenameName(const QString& kitName) const;
  // The popover's kit picker: remembers the choice and applies it; an empty id only clears it.
  Q_INVOKABLE void chooseUtilityBrandKit(const QString& kitID);
  // Closes the utilities popover, then presents the brand-kit manager.
  Q_INVOKABLE void openBrandKitManager();

 signals:
  void workspaceChanged();
  void hostWindowChanged();
  void reduceMotionChanged();
  void layoutAnimatingChanged();
  void previewStateChanged();
  void layoutChanged();
  void canvasHeightChanged();
  void handleChanged();
  void flagsChanged();
  void previewMaximizedChangeRequested(bool maximized);

 private:
  // The name the main-thread checks report.
  static constexpr const char* kOwner = "EditorViewState";

  static constexpr int kLayoutAnimationMs = 200;
  // How long the chrome stays held after a resize ends while the preview's picture at the new
  // size has not come, at most (no picture comes when the canvas kept its size or is hidden).
  static constexpr int kChromeReleaseWaitMs = 250;

  void readHostWindow();
  // While the handle is dragged or the shell eases, the window's chrome keeps its pictures. When
  // the resize ends, the preview's picture at the new size goes on screen first and the chrome is
  // let go in the frame after it: every held shape repaints in that one frame, which would
  // otherwise hold the new picture back by as long.
  void holdChrome();
  void releaseChromeAfterPicture();
  void releaseChrome();
  void cancelChromeRelease();
  // Before a flag change re-lays the shell out: lets it animate unless motion is reduced.
  void animateNextLayout();
  void changeLayout(const std::function<void()>& change);

  QPointer<EditorWorkspaceModel> workspace_;
  QMetaObject::Connection sourceSizeConnection_;
  QPointer<QQuickWindow> hostWindow_;
  QMetaObject::Connection hostWidthConnection_;
  QMetaObject::Connection hostHeightConnection_;
  EditorShellLayout layout_;
  QTimer layoutAnimationEnd_;
  QTimer chromeReleaseFallback_;
  QMetaObject::Connection chromePictureConnection_;
  QMetaObject::Connection chromeSwapConnection_;
  bool reduceMotion_ = false;
  bool isPreviewMaximized_ = false;
  bool isPreviewUndocked_ = false;
  bool isResizeHovering_ = false;

  QString brandKitNameDraft_;
  bool isUtilitiesPopoverPresented_ = false;
  bool isBrandKitManagerPresented_ = false;
  QString selectedUtilityBrandKitID_;
  QStringList expandedZoomSegmentIDs_;
  bool isCursorAdvancedExpanded_ = false;
  bool isTypingAdvancedExpanded_ = false;
  bool isMotionBlurAdvancedExpanded_ = false;
  bool isFramingCanvasExpanded_ = false;
  bool isFramingShadowExpanded_ = false;
  bool isWatermarkAppearanceExpanded_ = false;
  bool isCameraAdvancedExpanded_ = false;
  bool isShortcutReferencePresented_ = false;
  QPointer<QQuickWindow> shortcutReferenceWindow_;
};

}  // namespace zividadaz::app
