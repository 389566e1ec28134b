// The editor view's preview while its size changes live (the inspector handle dragged, the stage
// easing to maximised): the compositor keeps the picture in hand, which the frame item scales, and
// draws once at the settled size, the same picture a fresh draw at that size gives.
#include <gtest/gtest.h>

#include <QObject>
#include <QQmlContext>
#include <QQuickItem>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "engine/render/compositor/PreviewFrameMailbox.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/PreviewFrameCatcher.h"

namespace zividadaz::app {
namespace preview_scope_canvas_resize_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;

// The view with a drawn preview (overlays over a clear picture: no movie, so two workspaces draw
// byte-equal pictures) in a 1440 by 900 window, the stage maximised so the canvas's width decides
// the frame's size.
struct DrawnView {
  // Without `withView` only the workspace is made.
  DrawnView(bool reduceMotion, bool maximized, bool withView = true) {
    fixture.withMovie = false;
    fixture.drawPreview = true;
    model = fixture.open(eventsUntil(6), zividadaz::testing::editsWithZoom(0, 2));
    if (!withView) return;
    scene = std::make_unique<QmlScene>(
        QStringLiteral(R"(
EditorWorkspaceView {
  objectName: "view"
  width: parent.width
  reduceMotion: %1
  workspace: testWorkspace
  shortcutManager: testShortcuts
  canExport: true; isExporting: false; isBusy: false
  isPreviewMaximized: %2; isPreviewUndocked: false
  onPreviewMaximizedChangeRequested: maximized => isPreviewMaximized = maximized
}
)")
            .arg(reduceMotion ? "true" : "false", maximized ? "true" : "false"),
        QSize(1440, 900), QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty("testWorkspace", model.get());
          engine.rootContext()->setContextProperty("testShortcuts", &shortcuts);
        });
  }

  EditorViewState* state() const {
    return scene->item(QStringLiteral("view"))->property("viewState").value<EditorViewState*>();
  }
  QQuickItem* canvas() const { return scene->item(QStringLiteral("previewCanvas")); }
  int frameWidth() const { return canvas()->property("framePixelWidth").toInt(); }
  int frameHeight() const { return canvas()->property("framePixelHeight").toInt(); }
  std::optional<render::PreviewFrameMailbox::Numbered> newest() const {
    return model->previewFrameMailbox()->newerThan(0);
  }
  std::uint64_t newestNumber() const {
    const auto picture = newest();
    return picture ? picture->number : 0;
  }
  // Whether `picture` is drawn for the canvas's current frame: the export's aspect fitted into it
  // in whole pixels, so one side within a pixel of the frame's and the other no larger.
  bool fitsFrame(const media::VideoFrame& picture) const {
    const int w = picture.width();
    const int h = picture.height();
    return (std::abs(w - frameWidth()) <= 1 && h <= frameHeight() + 1) ||
           (std::abs(h - frameHeight()) <= 1 && w <= frameWidth() + 1);
  }
  // Waits for a picture posted after `seen` drawn for the canvas's current frame.
  bool drawnAtFrameSizeAfter(std::uint64_t seen) const {
    return WorkspaceFixture::waitUntil([&] {
      const auto picture = newest();
      return picture && picture->number > seen && fitsFrame(picture->frame);
    });
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  ShortcutManager shortcuts{std::make_unique<MemoryShortcutConfigurationStore>()};
  std::unique_ptr<QmlScene> scene;
};

TEST(PreviewScopeCanvasResizeViewTest, AHandleDragScalesThePictureAndDrawsOnceAtTheSettledSize) {
  DrawnView v(true, true);
  ASSERT_TRUE(v.scene->errors().isEmpty()) << v.scene->errors().toStdString();
  ASSERT_TRUE(v.drawnAtFrameSizeAfter(0));
  const int widthBefore = v.frameWidth();
  const std::uint64_t beforeDrag = v.newestNumber();
  QQuickItem* frameItem = v.scene->item(QStringLiteral("frame"));
  const double itemWidthBefore = frameItem->width();

  for (const double translation : {-20.0, -40.0, -60.0, -80.0, -100.0, -120.0}) {
    v.state()->dragInspectorHandle(translation);
    WorkspaceFixture::runEventsFor(std::chrono::milliseconds(30));
  }
  ASSERT_TRUE(v.state()->isInspectorResizing());
  // The canvas and its frame item follow the handle; the compositor is not asked again.
  EXPECT_LT(v.frameWidth(), widthBefore);
  EXPECT_LT(frameItem->width(), itemWidthBefore);
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(300));
  EXPECT_EQ(v.newestNumber(), beforeDrag) << "the preview was drawn again during the drag";
  EXPECT_LE(std::abs(v.newest()->frame.width() - widthBefore), 1);

  v.state()->endInspectorHandleDrag(-120);
  ASSERT_TRUE(v.drawnAtFrameSizeAfter(beforeDrag)) << v.newest()->frame.width() << " for " << v.frameWidth();
  EXPECT_FALSE(v.state()->isInspectorResizing());
  const media::VideoFrame settled = v.newest()->frame;

  // A workspace of the same project drawn at that size from the start shows the same picture.
  DrawnView fresh(true, true, false);
  QObject standIn;
  fresh.model->setPreviewCanvasSize(&standIn, v.frameWidth(), v.frameHeight());
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] {
    const auto picture = fresh.newest();
    return picture && picture->frame.width() == settled.width() && picture->frame.height() == settled.height();
  }));
  EXPECT_TRUE(zividadaz::testing::samePixels(fresh.newest()->frame, settled));
}

TEST(PreviewScopeCanvasResizeViewTest, TheStageEasingToMaximisedEndsDrawnAtItsFinalSize) {
  DrawnView v(false, false);
  ASSERT_TRUE(v.scene->errors().isEmpty()) << v.scene->errors().toStdString();
  ASSERT_TRUE(v.drawnAtFrameSizeAfter(0));
  const int heightBefore = v.frameHeight();
  const std::uint64_t before = v.newestNumber();

  v.state()->togglePreviewMaximized();
  ASSERT_TRUE(v.state()->isLayoutAnimating());
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !v.state()->isLayoutAnimating(); }));
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(100));  // the animation's last step
  EXPECT_GT(v.frameHeight(), heightBefore);
  EXPECT_TRUE(v.drawnAtFrameSizeAfter(before)) << v.newest()->frame.height() << " for " << v.frameHeight();
}

}  // namespace preview_scope_canvas_resize_view_test
}  // namespace zividadaz::app
