// The two button components as drawn: heights, fading, press scaling, fixed stops and appearance
// switches, probed on flat areas of the rendered window.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "app/design/chrome/ChromeShape.h"
#include "app/design/accessibility/MotionPreference.h"
#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace studio_button_view_test {

using zividadaz::app::testing::QmlScene;

class StudioButtonViewTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
    MotionPreference::shared().setReduceMotion(false);
  }

  static ChromeShape* chromeOf(QQuickItem* button) {
    for (QQuickItem* child : button->childItems()) {
      if (auto* chrome = qobject_cast<ChromeShape*>(child)) return chrome;
    }
    return nullptr;
  }
};

TEST_F(StudioButtonViewTest, AShortLabelIs32HighAUtilityButtonItsLabelPlus10) {
  QmlScene scene(
      "StudioButton { objectName: \"main\"; x: 20; y: 20; text: \"OK\" }\n"
      "StudioUtilityButton { objectName: \"utility\"; x: 120; y: 20; text: \"OK\" }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* main = scene.item("main");
  QQuickItem* utility = scene.item("utility");
  ASSERT_TRUE(main && utility);
  EXPECT_DOUBLE_EQ(main->height(), 32);
  QQuickItem* utilityLabel = nullptr;
  for (QQuickItem* item : utility->childItems()) {
    for (QQuickItem* inner : item->childItems()) {
      if (inner->objectName() == QStringLiteral("label")) utilityLabel = inner;
    }
  }
  ASSERT_NE(utilityLabel, nullptr);
  EXPECT_DOUBLE_EQ(utility->height(), utilityLabel->implicitHeight() + 10);
  EXPECT_LT(utility->height(), 32);
}

TEST_F(StudioButtonViewTest, ADisabledButtonFadesAndCastsNoShadow) {
  QmlScene scene(
      "StudioButton { objectName: \"enabled\"; x: 20; y: 20; width: 120; text: \"Save\"; tone: StudioButtonTone.Secondary }\n"
      "StudioButton { objectName: \"disabled\"; x: 200; y: 20; width: 120; text: \"Save\"; enabled: false;"
      " tone: StudioButtonTone.Secondary }\n"
      "StudioUtilityButton { objectName: \"utility\"; x: 20; y: 120; text: \"Reveal\"; enabled: false }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* enabled = scene.item("enabled");
  QQuickItem* disabled = scene.item("disabled");
  ASSERT_TRUE(enabled && disabled && scene.item("utility"));
  EXPECT_DOUBLE_EQ(enabled->opacity(), 1);
  EXPECT_DOUBLE_EQ(disabled->opacity(), 0.46);
  EXPECT_DOUBLE_EQ(scene.item("utility")->opacity(), 0.42);

  // 3 points under the middle of the bottom edge: inside the shadow, outside the body.
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QColor backdrop(QmlScene::kBackdrop);
  const QColor underEnabled = zividadaz::app::testing::pixelAt(image, enabled->mapToScene({60, 35}), dpr);
  const QColor underDisabled = zividadaz::app::testing::pixelAt(image, disabled->mapToScene({60, 35}), dpr);
  EXPECT_LT(underEnabled.lightness(), backdrop.lightness() - 3) << underEnabled.name().toStdString();
  EXPECT_TRUE(zividadaz::app::testing::closeTo(underDisabled, backdrop, 1)) << underDisabled.name().toStdString();
}

TEST_F(StudioButtonViewTest, PressingScalesUnlessMotionIsReducedAndKeepsTheFixedStop) {
  QmlScene scene(
      "StudioButton { objectName: \"moving\"; x: 20; y: 20; width: 120; text: \"Record\" }\n"
      "StudioButton { objectName: \"still\"; x: 200; y: 20; width: 120; text: \"Record\"; reduceMotion: true }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* moving = scene.item("moving");
  QQuickItem* still = scene.item("still");
  ASSERT_TRUE(moving && still);

  for (const auto appearance : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
    SCOPED_TRACE(appearance);
    RivudadiRudozi::shared().setAppearance(appearance);
    for (QQuickItem* button : {moving, still}) {
      const QPoint centre = button->mapToScene({60, 16}).toPoint();
      QTest::mousePress(scene.window(), Qt::LeftButton, Qt::NoModifier, centre);
      ChromeShape* chrome = chromeOf(button);
      ASSERT_NE(chrome, nullptr);
      const QColor fixed(0xF5, 0xE6, 0xC6);
      EXPECT_TRUE(zividadaz::app::testing::waitFor([&] {
        return chrome->fillSecond().rgb() == fixed.rgb() && std::abs(chrome->fillSecond().alphaF() - 0.88) < 0.005;
      }));
      if (button == moving) {
        EXPECT_TRUE(zividadaz::app::testing::waitFor([&] { return std::abs(button->scale() - 0.986) < 1e-9; })) << button->scale();
      } else {
        QTest::qWait(200);
        EXPECT_DOUBLE_EQ(button->scale(), 1);
      }
      QTest::mouseRelease(scene.window(), Qt::LeftButton, Qt::NoModifier, centre);
      EXPECT_TRUE(zividadaz::app::testing::waitFor([&] { return button->scale() == 1 && std::abs(chrome->fillSecond().alphaF() - 0.98) < 0.005; }));
    }
  }
}

TEST_F(StudioButtonViewTest, AnAppearanceSwitchRepaintsTheSameItem) {
  QmlScene scene("StudioButton { objectName: \"button\"; x: 20; y: 20; width: 160; text: \"Open\";"
                 " tone: StudioButtonTone.Secondary }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* button = scene.item("button");
  ASSERT_NE(button, nullptr);
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  // Left of the label, clear of the border: the fill alone.
  const QPointF probe = button->mapToScene({12, 16});
  const QColor light = zividadaz::app::testing::pixelAt(scene.grab(), probe, dpr);
  EXPECT_GT(light.lightness(), 200) << light.name().toStdString();

  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Dark);
  EXPECT_TRUE(zividadaz::app::testing::waitFor([&] { return zividadaz::app::testing::pixelAt(scene.grab(), probe, dpr).lightness() < 80; }))
      << zividadaz::app::testing::pixelAt(scene.grab(), probe, dpr).name().toStdString();
  EXPECT_EQ(scene.item("button"), button);
}

}  // namespace studio_button_view_test
}  // namespace zividadaz::app
