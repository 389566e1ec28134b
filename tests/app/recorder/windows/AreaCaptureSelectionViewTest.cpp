// The area overlay as drawn: the grabbed display dimmed, the selection lightened, over a red
// window of the test desktop, driven by pointer events.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <optional>
#include <vector>

#include "app/recorder/windows/AreaCaptureSelectionController.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/recorder/RecorderScreenFixtures.h"
#include "tests/support/TestX11Window.h"

namespace zividadaz::app {
namespace area_capture_selection_view_test {

using app::testing::closeTo;
using app::testing::waitFor;

CaptureSourceOption displayOption(const X11Screen& screen) {
  return CaptureSourceOption{"display:" + screen.displayID, CaptureSourceOption::Kind::display,
                             "Display " + screen.displayID, "", RecordingTarget::display(screen.displayID),
                             screen.frame, std::nullopt, std::nullopt};
}

QColor pixel(const QImage& image, int x, int y) {
  return QColor(image.pixel(static_cast<int>(x * image.devicePixelRatio()), static_cast<int>(y * image.devicePixelRatio())));
}

TEST(AreaCaptureSelectionViewTest, DimsTheGrabbedDisplayAndLightensTheSelection) {
  // Red where this test probes; what other tests show elsewhere on the shared desktop is not read.
  const zividadaz::testing::TestX11Window red({700, 500, 300, 200}, 0xFF0000);
  const X11Screens screens = X11Screens::query();
  ASSERT_FALSE(screens.screens().empty());
  AreaCaptureSelectionController controller([screens] { return screens; });
  std::vector<std::optional<RecordingLauncherAreaSelection>> results;
  controller.selectArea(displayOption(screens.screens().front()),
                        [&results](auto selection) { results.push_back(selection); });
  QQuickWindow* overlay = controller.overlayWindow();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));

  const QImage dimmed = overlay->grabWindow();
  EXPECT_TRUE(closeTo(pixel(dimmed, 850, 600), QColor(179, 0, 0))) << pixel(dimmed, 850, 600).name().toStdString();

  QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(720, 520));
  QTest::mouseMove(overlay, QPoint(820, 600));
  QTest::mouseMove(overlay, QPoint(980, 680));
  ASSERT_TRUE(waitFor([&] { return controller.selection()->hasSelection(); }));
  const QImage selected = overlay->grabWindow();
  EXPECT_TRUE(closeTo(pixel(selected, 900, 640), QColor(188, 31, 31))) << pixel(selected, 900, 640).name().toStdString();
  EXPECT_TRUE(closeTo(pixel(selected, 710, 600), QColor(179, 0, 0)));
  EXPECT_EQ(controller.selection()->sizeLabel(), "260 x 160");

  QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(980, 680));
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].has_value());
  const double height = screens.screens().front().frame.height;
  EXPECT_EQ(results[0]->rect, (Rect2D{720, height - 680, 260, 160}));
  EXPECT_EQ(controller.overlayWindow(), nullptr);

  // The kept window shows the display as it is at the next request, not the first picture.
  const zividadaz::testing::TestX11Window blue({700, 500, 300, 200}, 0x0000FF);
  QTest::qWait(100);
  controller.selectArea(displayOption(screens.screens().front()),
                        [&results](auto selection) { results.push_back(selection); });
  ASSERT_EQ(controller.overlayWindow(), overlay);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));
  const QImage again = overlay->grabWindow();
  EXPECT_TRUE(closeTo(pixel(again, 850, 600), QColor(0, 0, 179))) << pixel(again, 850, 600).name().toStdString();
  EXPECT_FALSE(controller.selection()->hasSelection());
  overlay->close();
  EXPECT_EQ(results.size(), 2u);
}

TEST(AreaCaptureSelectionViewTest, TheCancelButtonEndsWithNothing) {
  AreaCaptureSelectionController controller([] { return app::testing::laptopScreens(); },
                                            [](const Rect2D& root, double) { return app::testing::filledGrab(root, qRgb(0, 0, 255)); });
  std::vector<std::optional<RecordingLauncherAreaSelection>> results;
  controller.selectArea(displayOption(*app::testing::laptopScreens().screenFor("7")),
                        [&results](auto selection) { results.push_back(selection); });
  QQuickWindow* overlay = controller.overlayWindow();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));
  QQuickItem* cancel = app::testing::findDescendant(overlay->contentItem(), QStringLiteral("cancelButton"));
  ASSERT_NE(cancel, nullptr);
  app::testing::clickCentre(overlay, cancel);
  EXPECT_EQ(results, std::vector<std::optional<RecordingLauncherAreaSelection>>{std::nullopt});
  EXPECT_EQ(controller.overlayWindow(), nullptr);
}

}  // namespace area_capture_selection_view_test
}  // namespace zividadaz::app
