// The preview's frame item in a window: what the renderer posts shows, by pixel probes.
#include <gtest/gtest.h>

#include <QQmlContext>

#include <atomic>
#include <memory>
#include <thread>

#include "app/editor/preview/PreviewFrameFeed.h"
#include "app/editor/preview/PreviewFrameItem.h"
#include "engine/render/compositor/PreviewFrameMailbox.h"
#include "tests/app/design/QmlScene.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::app {
namespace preview_frame_item_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::waitFor;
using zividadaz::testing::uniformFrame;

// Premultiplied BGRA words (0xAARRGGBB).
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
const QColor kBackdrop(QString::fromLatin1(QmlScene::kBackdrop));

// A 200 x 100 item at (20, 10) showing `feed`.
class PreviewFrameItemViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    feed = std::make_unique<PreviewFrameFeed>(mailbox);
    scene = std::make_unique<QmlScene>(
        QStringLiteral("PreviewFrameItem { objectName: \"item\"; x: 20; y: 10; width: 200; height: 100;"
                       " feed: testFeed }"),
        QSize(240, 120), QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty(QStringLiteral("testFeed"), feed.get());
        });
    ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
  }

  QColor colourAt(QPointF point) { return pixelAt(scene->grab(), point, scene->window()->effectiveDevicePixelRatio()); }
  // Turns the event loop until the pixel at `point` shows `colour`.
  bool shows(QPointF point, const QColor& colour) {
    return waitFor([&] { return closeTo(colourAt(point), colour); });
  }

  std::shared_ptr<render::PreviewFrameMailbox> mailbox = std::make_shared<render::PreviewFrameMailbox>();
  std::unique_ptr<PreviewFrameFeed> feed;
  std::unique_ptr<QmlScene> scene;
};

TEST_F(PreviewFrameItemViewTest, NothingIsDrawnBeforeTheFirstFrame) {
  EXPECT_TRUE(closeTo(colourAt({120, 60}), kBackdrop));
}

TEST_F(PreviewFrameItemViewTest, APostedFrameShowsAndANewerOneReplacesIt) {
  mailbox->post(uniformFrame(400, 200, kRed));
  EXPECT_TRUE(shows({120, 60}, QColor(255, 0, 0)));  // red stays red: the channels are not swapped
  EXPECT_TRUE(shows({22, 12}, QColor(255, 0, 0)));   // it fills the item

  mailbox->post(uniformFrame(400, 200, kGreen));
  EXPECT_TRUE(shows({120, 60}, QColor(0, 255, 0)));
}

TEST_F(PreviewFrameItemViewTest, OnlyTheNewestOfABurstIsShown) {
  mailbox->post(uniformFrame(400, 200, kRed));
  mailbox->post(uniformFrame(400, 200, kGreen));
  mailbox->post(uniformFrame(400, 200, kBlue));
  EXPECT_TRUE(shows({120, 60}, QColor(0, 0, 255)));
}

TEST_F(PreviewFrameItemViewTest, AFrameOfAnotherSizeIsFittedAndCentred) {
  mailbox->post(uniformFrame(400, 200, kRed));
  ASSERT_TRUE(shows({120, 60}, QColor(255, 0, 0)));

  // A square frame in a 200 x 100 item: 100 x 100 in the middle, the sides left clear.
  mailbox->post(uniformFrame(64, 64, kBlue));
  EXPECT_TRUE(shows({120, 60}, QColor(0, 0, 255)));
  EXPECT_TRUE(shows({20 + 52, 60}, QColor(0, 0, 255)));
  EXPECT_TRUE(closeTo(colourAt({20 + 45, 60}), kBackdrop));
  EXPECT_TRUE(closeTo(colourAt({20 + 155, 60}), kBackdrop));
}

TEST_F(PreviewFrameItemViewTest, PremultipliedPixelsBlendOverWhatIsBehind) {
  // Blue at half coverage, premultiplied: (B 128, A 128) over the grey backdrop (128) gives blue
  // 128 + 64 and red and green 64. Taken as straight alpha it would read blue 128.
  mailbox->post(uniformFrame(400, 200, 0x80000080u));
  const QColor expected(64, 64, 192);
  EXPECT_TRUE(shows({120, 60}, expected)) << colourAt({120, 60}).name().toStdString();
}

TEST_F(PreviewFrameItemViewTest, AnotherFeedDropsThePictureOfTheFormer) {
  mailbox->post(uniformFrame(400, 200, kRed));
  ASSERT_TRUE(shows({120, 60}, QColor(255, 0, 0)));

  PreviewFrameFeed other(std::make_shared<render::PreviewFrameMailbox>());
  scene->item(QStringLiteral("item"))->setProperty("feed", QVariant::fromValue(&other));
  EXPECT_TRUE(shows({120, 60}, kBackdrop));
  other.mailbox()->post(uniformFrame(400, 200, kGreen));
  EXPECT_TRUE(shows({120, 60}, QColor(0, 255, 0)));
  scene->item(QStringLiteral("item"))->setProperty("feed", QVariant());
}

TEST_F(PreviewFrameItemViewTest, TheLastPictureStaysWhenTheFeedGoes) {
  mailbox->post(uniformFrame(400, 200, kRed));
  ASSERT_TRUE(shows({120, 60}, QColor(255, 0, 0)));
  feed.reset();
  mailbox->post(uniformFrame(400, 200, kGreen));  // nobody listens any more
  EXPECT_TRUE(shows({120, 60}, QColor(255, 0, 0)));
  EXPECT_EQ(scene->item(QStringLiteral("item"))->property("feed").value<QObject*>(), nullptr);
}

// The docked canvas and the detached window's: two windows, one feed, every frame posted once.
TEST(PreviewFrameItemSharingTest, TwoWindowsShowEachPostedFrameAndALaterOneShowsTheCurrentAtOnce) {
  auto mailbox = std::make_shared<render::PreviewFrameMailbox>();
  PreviewFrameFeed feed(mailbox);
  const auto makeScene = [&] {
    return std::make_unique<QmlScene>(
        QStringLiteral("PreviewFrameItem { width: 200; height: 100; feed: testFeed }"), QSize(200, 100),
        QStringLiteral("import Zividadaz.Editor"), [&](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty(QStringLiteral("testFeed"), &feed);
        });
  };
  const auto shows = [](QmlScene& scene, const QColor& colour) {
    return waitFor([&] {
      return closeTo(pixelAt(scene.grab(), {100, 50}, scene.window()->effectiveDevicePixelRatio()), colour);
    });
  };
  const std::unique_ptr<QmlScene> docked = makeScene();
  ASSERT_TRUE(docked->errors().isEmpty()) << docked->errors().toStdString();
  mailbox->post(uniformFrame(400, 200, kRed));
  ASSERT_TRUE(shows(*docked, QColor(255, 0, 0)));

  // Opened after the frame was shown, with no new frame coming.
  const std::unique_ptr<QmlScene> detached = makeScene();
  ASSERT_TRUE(detached->errors().isEmpty()) << detached->errors().toStdString();
  EXPECT_TRUE(shows(*detached, QColor(255, 0, 0)));

  mailbox->post(uniformFrame(400, 200, kGreen));
  EXPECT_TRUE(shows(*docked, QColor(0, 255, 0)));
  EXPECT_TRUE(shows(*detached, QColor(0, 255, 0)));
  mailbox->post(uniformFrame(400, 200, kBlue));
  EXPECT_TRUE(shows(*detached, QColor(0, 0, 255)));
  EXPECT_TRUE(shows(*docked, QColor(0, 0, 255)));
}

// Frames keep coming from a renderer thread while the view and then the feed go away.
TEST(PreviewFrameItemTeardownTest, DestroyingTheItemAndTheFeedWhileFramesArePostedIsSafe) {
  auto mailbox = std::make_shared<render::PreviewFrameMailbox>();
  auto feed = std::make_unique<PreviewFrameFeed>(mailbox);
  std::atomic<bool> running{true};
  std::atomic<int> posted{0};
  std::thread renderer([&] {
    const media::VideoFrame frames[] = {uniformFrame(64, 32, kRed), uniformFrame(32, 32, kBlue)};
    while (running.load()) {
      mailbox->post(frames[posted.fetch_add(1) % 2]);
    }
  });
  {
    QmlScene scene(QStringLiteral("PreviewFrameItem { width: 200; height: 100; feed: testFeed }"), QSize(240, 120),
                   QStringLiteral("import Zividadaz.Editor"), [&](QQmlEngine& engine) {
                     engine.rootContext()->setContextProperty(QStringLiteral("testFeed"), feed.get());
                   });
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    for (int i = 0; i < 20; ++i) scene.grab();
  }
  const int before = posted.load();
  EXPECT_TRUE(waitFor([&] { return posted.load() > before + 100; }));
  feed.reset();
  EXPECT_TRUE(waitFor([&] { return posted.load() > before + 200; }));
  running.store(false);
  renderer.join();
}

}  // namespace preview_frame_item_view_test
}  // namespace zividadaz::app
