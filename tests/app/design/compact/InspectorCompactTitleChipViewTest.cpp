// The title chip of the choice, look and frame grids against the full compact chip built with a
// title and maybe a symbol, filling its width or hugging its content: the same size, the same
// pixels, the same spoken texts, and a click that calls its action.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QQuickItem>

#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace inspector_compact_title_chip_view_test {

using zividadaz::app::testing::clickCentre;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::QmlScene;

struct Case {
  const char* name;
  const char* attributes;  // given to both chips
  double width;            // 0: the chips hug their content
};

// Full chip on the left, title chip on the right, both `width` wide or both hugging.
QString pairScene(const Case& c) {
  const QString sizing = c.width > 0 ? QStringLiteral("width: %1; fillsWidth: true").arg(c.width)
                                     : QStringLiteral("fillsWidth: false");
  return QStringLiteral(
             "Item { id: caller; objectName: \"caller\"; property int clicks: 0 }\n"
             "InspectorCompactChip { objectName: \"full\"; x: 10; y: 10; %2; %1; action: function() {} }\n"
             "InspectorCompactTitleChip { objectName: \"titled\"; x: 250; y: 10; %2; %1;"
             " action: function() { caller.clicks += 1 } }\n")
      .arg(QString::fromLatin1(c.attributes), sizing);
}

// The title chip against the full one: sizes, the title's place and cut, the spoken texts, and
// every pixel of the chip and the shadow around it.
void expectSameChip(QmlScene& scene, QQuickItem* full, QQuickItem* titled) {
  EXPECT_DOUBLE_EQ(titled->implicitWidth(), full->implicitWidth());
  EXPECT_DOUBLE_EQ(titled->implicitHeight(), full->implicitHeight());
  EXPECT_DOUBLE_EQ(titled->width(), full->width());
  EXPECT_DOUBLE_EQ(titled->height(), full->height());
  QQuickItem* fullTitle = findDescendant(full, "title");
  QQuickItem* title = findDescendant(titled, "title");
  EXPECT_EQ(title->mapToItem(titled, {0, 0}), fullTitle->mapToItem(full, {0, 0}));
  EXPECT_DOUBLE_EQ(title->width(), fullTitle->width());
  EXPECT_EQ(title->property("truncated").toBool(), fullTitle->property("truncated").toBool());
  for (const char* spoken : {"accessibleLabel", "accessibleValue", "accessibleHint"}) {
    EXPECT_EQ(titled->property(spoken).toString(), full->property(spoken).toString()) << spoken;
  }

  const QImage picture = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  int differing = 0;
  for (double y = -6; y < full->height() + 6; y += 1) {
    for (double x = -6; x < full->width() + 6; x += 1) {
      const QColor expected = pixelAt(picture, full->mapToScene({x + 0.5, y + 0.5}), dpr);
      const QColor shown = pixelAt(picture, titled->mapToScene({x + 0.5, y + 0.5}), dpr);
      if (!closeTo(shown, expected, 2)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(InspectorCompactTitleChipViewTest, DrawsSizesAndSpeaksAsTheFullChipWithATitleAlone) {
  const Case cases[] = {
      {"plain", "title: \"Halo\"", 120},
      {"selected accent", "title: \"Halo\"; isSelected: true; tone: StudioBadgeTone.Accent", 120},
      {"selected danger", "title: \"Ring\"; isSelected: true; tone: StudioBadgeTone.Danger", 96},
      {"hinted", "title: \"Balanced\"; accessibilityHint: \"Good default for tutorials.\"", 110},
      {"cut", "title: \"A title far wider than the chip\"; isSelected: true", 70},
      {"empty title", "title: \"\"", 90},
      {"symbol", "title: \"9:16\"; icon: \"aspectratio\"", 110},
      {"symbol hugging", "title: \"9:16\"; icon: \"aspectratio\"", 0},
      {"selected symbol hugging, spoken label",
       "title: \"16:9\"; icon: \"checkmark\"; isSelected: true; accessibilityLabel: \"Apply centered 16:9 crop\";"
       " accessibilityHint: \"Sets export to 16:9.\"",
       0},
      {"hugging", "title: \"Halo\"", 0},
      // A stepper's presets: the check mark shows only while selected, and takes room from the title.
      {"check", "title: \"Native\"; isSelected: true; showsSelectionIndicator: true; tone: StudioBadgeTone.Accent",
       120},
      {"no check unselected", "title: \"Focus\"; showsSelectionIndicator: true", 120},
      {"check hugging", "title: \"Stage\"; isSelected: true; showsSelectionIndicator: true", 0},
      {"check cuts the title", "title: \"A title far wider than the chip\"; isSelected: true; showsSelectionIndicator: true",
       90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QmlScene scene(pairScene(c), {480, 80});
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    QQuickItem* full = scene.item("full");
    QQuickItem* titled = scene.item("titled");
    ASSERT_TRUE(full && titled);
    expectSameChip(scene, full, titled);

    clickCentre(scene.window(), titled);
    EXPECT_EQ(scene.item("caller")->property("clicks").toInt(), 1);
  }
}

// A grid's chip takes a handler instead of a function: a click and the accessible press both emit
// `activated()` and call `action` when one is given; without one nothing else happens.
TEST(InspectorCompactTitleChipViewTest, AClickOrTheAccessiblePressEmitsActivatedAndCallsTheActionIfAny) {
  QmlScene scene(
      "Item { id: caller; objectName: \"caller\"; property int handled: 0; property int called: 0 }\n"
      "InspectorCompactTitleChip { objectName: \"handled\"; x: 10; y: 10; width: 100; title: \"Halo\";"
      " onActivated: caller.handled += 1 }\n"
      "InspectorCompactTitleChip { objectName: \"both\"; x: 10; y: 60; width: 100; title: \"Ring\";"
      " action: function() { caller.called += 1 }; onActivated: caller.handled += 10 }\n",
      {240, 120});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QObject* caller = scene.item("caller");
  clickCentre(scene.window(), scene.item("handled"));
  EXPECT_EQ(caller->property("handled").toInt(), 1);
  EXPECT_EQ(caller->property("called").toInt(), 0);

  QAccessibleInterface* both = QAccessible::queryAccessibleInterface(scene.item("both"));
  ASSERT_NE(both, nullptr);
  ASSERT_NE(both->actionInterface(), nullptr);
  both->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(caller->property("handled").toInt(), 11);
  EXPECT_EQ(caller->property("called").toInt(), 1);
  clickCentre(scene.window(), scene.item("both"));
  EXPECT_EQ(caller->property("handled").toInt(), 21);
  EXPECT_EQ(caller->property("called").toInt(), 2);
}

// The chip's colours are worked out in C++ from the selection, the tone and the appearance: after
// each change they are still those of the full chip, in both appearances.
TEST(InspectorCompactTitleChipViewTest, FollowsTheSelectionToneAndAppearanceAsTheFullChip) {
  QmlScene scene(pairScene({"restyled", "title: \"Halo\"; icon: \"aspectratio\"; tone: StudioBadgeTone.Warning", 120}),
                 {480, 80});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* full = scene.item("full");
  QQuickItem* titled = scene.item("titled");
  const auto expectSameColours = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const char* colour : {"fillFirst", "fillSecond", "borderColor", "shadowColor"}) {
      EXPECT_EQ(titled->property(colour).value<QColor>(), findDescendant(full, "body")->property(colour).value<QColor>())
          << colour;
    }
    EXPECT_EQ(findDescendant(titled, "title")->property("color").value<QColor>(),
              findDescendant(full, "title")->property("color").value<QColor>());
    // The symbol in the title's colour (which a text keeps at 8 bits a channel), as on the full chip.
    EXPECT_EQ(findDescendant(titled, "icon")->property("color").value<QColor>().rgba(),
              findDescendant(titled, "title")->property("color").value<QColor>().rgba());
  };
  expectSameColours("light, unselected");
  for (QQuickItem* chip : {full, titled}) chip->setProperty("isSelected", true);
  expectSameColours("light, selected");
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Dark);
  expectSameColours("dark, selected");
  for (QQuickItem* chip : {full, titled}) chip->setProperty("tone", 1);  // accent
  expectSameColours("dark, accent");
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
  expectSameColours("light again");
}

// A preset chip is selected and let go as the stored value moves: the check mark comes and goes
// with the selection and the title gives it room and takes it back, as on the full chip, also
// when the chip is narrowed while checked. A new title resizes a hugging chip and is cut anew in
// a filling one.
TEST(InspectorCompactTitleChipViewTest, TheCheckMarkAndTheTitleFollowTheSelectionWidthAndText) {
  for (const double width : {130.0, 0.0}) {
    SCOPED_TRACE(width);
    QmlScene scene(pairScene({"preset", "title: \"Balanced cleanup\"; showsSelectionIndicator: true", width}),
                   {480, 80});
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    QQuickItem* full = scene.item("full");
    QQuickItem* titled = scene.item("titled");
    const auto checkShown = [](QQuickItem* chip) {
      QQuickItem* check = findDescendant(chip, "check");
      return check != nullptr && check->isVisible();
    };
    const auto setBoth = [&](const char* name, const QVariant& value) {
      for (QQuickItem* chip : {full, titled}) chip->setProperty(name, value);
    };
    {
      SCOPED_TRACE("selected");
      setBoth("isSelected", true);
      EXPECT_TRUE(checkShown(titled));
      expectSameChip(scene, full, titled);
    }
    if (width > 0) {
      SCOPED_TRACE("narrowed");
      setBoth("width", 96);
      expectSameChip(scene, full, titled);
    }
    {
      SCOPED_TRACE("retitled");
      setBoth("title", QStringLiteral("Steady"));
      expectSameChip(scene, full, titled);
      setBoth("title", QStringLiteral("A much longer title than before"));
      expectSameChip(scene, full, titled);
    }
    {
      SCOPED_TRACE("let go");
      setBoth("isSelected", false);
      EXPECT_FALSE(checkShown(titled));
      expectSameChip(scene, full, titled);
    }
  }
}

}  // namespace inspector_compact_title_chip_view_test
}  // namespace zividadaz::app
