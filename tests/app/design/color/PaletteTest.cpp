// The palette's entries, their appearance variants and the colours QML reads.
#include <gtest/gtest.h>

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <cstdio>
#include <set>
#include <string>

#include "app/design/color/DesignColor.h"
#include "app/design/color/PaletteColor.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/shell/QmlModules.h"

namespace zividadaz::app {
namespace palette_test {

std::string hexText(const HexColor& colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

// Leaves the app-wide appearance as it found it.
class PaletteTest : public ::testing::Test {
 protected:
  void TearDown() override { RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light); }
};

TEST_F(PaletteTest, PanelBorderFollowsTheAppearance) {
  const DynamicColor& border = paletteColor(PaletteColor::panelBorder);
  EXPECT_EQ(border.resolve(Appearance::dark), (HexColor{0x66, 0x75, 0x86, 0.34}));
  EXPECT_EQ(border.resolve(Appearance::light), (HexColor{0x5C, 0x6B, 0x7E, 0.18}));
  // An appearance that is neither resolves to the light variant.
  EXPECT_EQ(border.resolve(static_cast<Appearance>(7)), border.resolve(Appearance::light));
}

TEST_F(PaletteTest, EveryEntryIsAWellFormedPairInDeclarationOrder) {
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < paletteEntries().size(); ++i) {
    const PaletteEntry& entry = paletteEntries()[i];
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_EQ(static_cast<std::size_t>(entry.id), i);
    EXPECT_TRUE(names.insert(entry.name).second);
    // A mistyped text would silently give black: each must read back as itself.
    EXPECT_EQ(hexText(entry.colour.resolve(Appearance::light)), entry.colour.light);
    EXPECT_EQ(hexText(entry.colour.resolve(Appearance::dark)), entry.colour.dark);
    EXPECT_GT(entry.colour.lightOpacity, 0);
    EXPECT_LE(entry.colour.lightOpacity, 1);
    EXPECT_GT(entry.colour.darkOpacity, 0);
    EXPECT_LE(entry.colour.darkOpacity, 1);
  }
  EXPECT_EQ(names.size(), 27u);
}

TEST_F(PaletteTest, AnExtraOpacityMultipliesTheEntrysOwn) {
  const DesignColor faded = DesignColor::palette(PaletteColor::panelBackground, 0.5).scaled(0.5);
  EXPECT_DOUBLE_EQ(faded.resolve(Appearance::light).alpha, 0.94 * 0.25);
  EXPECT_EQ(DesignColor::fixed(kWhite, 0.82).scaled(0.06).resolve(Appearance::dark),
            (HexColor{255, 255, 255, 0.82 * 0.06}));
}

TEST_F(PaletteTest, QmlReadsTheEntriesAndHelpersOfTheOneSharedPalette) {
  QQmlEngine first;
  QQmlEngine second;
  prepareQmlEngine(first);
  prepareQmlEngine(second);
  const QByteArray qml =
      "import QtQuick\nimport Zividadaz.Design\nQtObject {\n"
      "  property color border: RivudadiRudozi.panelBorder\n"
      "  property color fixed: RivudadiRudozi.hex(\" F5E6C6;\")\n"
      "  property color halfBorder: RivudadiRudozi.withOpacity(RivudadiRudozi.panelBorder, 0.5)\n"
      "  property int entries: RivudadiRudozi.entryNames.length\n"
      "}\n";
  QQmlComponent firstComponent(&first);
  firstComponent.setData(qml, QUrl());
  QQmlComponent secondComponent(&second);
  secondComponent.setData(qml, QUrl());
  std::unique_ptr<QObject> a(firstComponent.create());
  std::unique_ptr<QObject> b(secondComponent.create());
  ASSERT_TRUE(a && b) << firstComponent.errorString().toStdString();

  EXPECT_EQ(a->property("entries").toInt(), 27);
  EXPECT_EQ(a->property("fixed").value<QColor>(), QColor(0xF5, 0xE6, 0xC6));
  EXPECT_EQ(a->property("border").value<QColor>().rgb(), QColor(0x5C, 0x6B, 0x7E).rgb());
  EXPECT_NEAR(a->property("border").value<QColor>().alphaF(), 0.18, 1e-3);
  EXPECT_NEAR(a->property("halfBorder").value<QColor>().alphaF(), 0.09, 1e-3);

  // One switch reaches the bindings of every engine.
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Dark);
  for (QObject* scene : {a.get(), b.get()}) {
    const QColor border = scene->property("border").value<QColor>();
    EXPECT_EQ(border.rgb(), QColor(0x66, 0x75, 0x86).rgb());
    EXPECT_NEAR(border.alphaF(), 0.34, 1e-3);
  }
  // Fixed colours do not follow.
  EXPECT_EQ(a->property("fixed").value<QColor>(), QColor(0xF5, 0xE6, 0xC6));
}

TEST_F(PaletteTest, AnUnknownAppearanceNumberIsLight) {
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Dark);
  RivudadiRudozi::shared().setAppearance(static_cast<RivudadiRudozi::ColorScheme>(5));
  EXPECT_EQ(RivudadiRudozi::shared().appearance(), RivudadiRudozi::Light);
  EXPECT_EQ(RivudadiRudozi::appearanceFromQml(-1), Appearance::light);
}

}  // namespace palette_test
}  // namespace zividadaz::app
