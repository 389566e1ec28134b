// Every mark a control draws on a fill of its own stands at 3:1 or more against that fill, in both
// appearances: the check of a checked box, the knob of each switch on its track on and off, the
// check of a selected chip, row and menu entry, and the focus ring beside the fills of the
// toggles. The colours are read from the controls as built, and a translucent fill is laid on
// each panel a control sits on. Disabled controls are left out, as the accessibility guidelines
// leave them.
#include <gtest/gtest.h>

#include <QQuickItem>

#include <algorithm>
#include <string>
#include <vector>

#include "app/design/accessibility/FocusRing.h"
#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace mark_contrast_view_test {

using zividadaz::app::testing::blendOver;
using zividadaz::app::testing::contrastRatio;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;

constexpr double kLeast = 3.0;

const QString kControls = QStringLiteral(R"(
Column {
  StudioCheckBox { objectName: "boxOn"; text: "Dock"; checked: true }
  StudioSwitch { objectName: "switchOn"; checked: true }
  StudioSwitch { objectName: "switchOff" }
  CompactSwitch { objectName: "compactOn"; checked: true }
  CompactSwitch { objectName: "compactOff" }
  InspectorCompactChip {
    objectName: "chip"; title: "Smooth"; isSelected: true; showsSelectionIndicator: true; action: () => {}
  }
  Repeater {
    model: [StudioBadgeTone.Neutral, StudioBadgeTone.Accent, StudioBadgeTone.Cool, StudioBadgeTone.Success,
            StudioBadgeTone.Warning, StudioBadgeTone.Danger]
    InspectorCompactRow {
      required property int modelData
      objectName: "row " + modelData; width: 240; title: "Crop"; tone: modelData; isSelected: true
    }
  }
}
StudioMenu {
  objectName: "menu"
  entries: [{ key: "on", text: "Shown", checked: true }, { key: "off", text: "Hidden", checked: false }]
  currentIndex: 0
  Component.onCompleted: open()
}
)");

QColor colourOf(const QObject* object, const char* property) {
  return object != nullptr ? object->property(property).value<QColor>() : QColor();
}

// A mark's colour and the fill (or the stops of a gradient fill) it stands on; whether the fill is
// a toggle's, which the focus ring lies beside.
struct Mark {
  std::string name;
  QColor mark;
  std::vector<QColor> fills;
  bool ringBeside = false;
};

class MarkContrastViewTest : public ::testing::Test {
 protected:
  void TearDown() override { RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light); }

  QQuickItem* part(const char* control, const char* name) {
    QQuickItem* item = findDescendant(scene.item(QString::fromLatin1(control)), QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << control << " " << name;
    return item;
  }

  // Every mark of the scene in the appearance now shown.
  std::vector<Mark> marks() {
    std::vector<Mark> found;
    const auto stops = [](const QObject* shape) {
      return std::vector<QColor>{colourOf(shape, "fillFirst"), colourOf(shape, "fillSecond")};
    };
    found.push_back({"checked box", colourOf(part("boxOn", "checkmark"), "color"),
                     {colourOf(part("boxOn", "box"), "color")}, true});
    for (const char* toggle : {"switchOn", "switchOff"}) {
      found.push_back(
          {toggle, colourOf(part(toggle, "knob"), "color"), {colourOf(part(toggle, "track"), "color")}, true});
    }
    for (const char* toggle : {"compactOn", "compactOff"}) {
      found.push_back({toggle, colourOf(part(toggle, "knob"), "color"), {colourOf(scene.item(toggle), "color")}, true});
    }
    // The chip's check is the item its loader made.
    const QQuickItem* chipCheck = part("chip", "check");
    found.push_back({"chip check",
                     colourOf(chipCheck != nullptr ? chipCheck->property("item").value<QObject*>() : nullptr, "color"),
                     stops(part("chip", "body"))});
    // One row of each of the six tones.
    for (int tone = 0; tone < 6; ++tone) {
      const std::string row = "row " + std::to_string(tone);
      found.push_back(
          {row + " check", colourOf(part(row.c_str(), "mark"), "color"), stops(part(row.c_str(), "chrome"))});
    }
    const auto* menu = scene.window()->findChild<QObject*>(QStringLiteral("menu"));
    const auto* card = menu != nullptr ? menu->property("background").value<QObject*>() : nullptr;
    QQuickItem* entry = findDescendant(scene.window()->contentItem(), QStringLiteral("menuEntry on"));
    EXPECT_NE(entry, nullptr);
    const QColor menuCheck = colourOf(findDescendant(entry, QStringLiteral("checkmark")), "color");
    const std::vector<QColor> cardFills = stops(card);
    found.push_back({"menu check", menuCheck, cardFills});
    const QColor highlight = colourOf(findDescendant(entry, QStringLiteral("highlight")), "color");
    found.push_back({"menu check, entry current", menuCheck,
                     {blendOver(highlight, cardFills[0]), blendOver(highlight, cardFills[1])}});
    return found;
  }

  QmlScene scene{kControls, {480, 720}};
};

TEST_F(MarkContrastViewTest, EveryMarkStandsAtThreeToOneOnItsFill) {
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  RivudadiRudozi& palette = RivudadiRudozi::shared();
  for (const auto appearance : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
    const bool dark = appearance == RivudadiRudozi::Dark;
    palette.setAppearance(appearance);
    const FocusRing::Tones ring = FocusRing::tones(palette.resolvedAppearance());
    for (const QColor& surface : {palette.panelBackground(), palette.panelElevated(), palette.panelSecondary(),
                                  palette.insetBackground()}) {
      const QColor panel = blendOver(surface, palette.background());
      for (const Mark& mark : marks()) {
        for (const QColor& fill : mark.fills) {
          SCOPED_TRACE(std::string(dark ? "dark, " : "light, ") + mark.name + ": " +
                       mark.mark.name(QColor::HexArgb).toStdString() + " on " +
                       fill.name(QColor::HexArgb).toStdString() + " on " + panel.name().toStdString());
          ASSERT_TRUE(mark.mark.isValid() && fill.isValid());
          const QColor ground = blendOver(fill, panel);
          EXPECT_GE(contrastRatio(blendOver(mark.mark, ground), ground), kLeast);
          // The ring lies a gap outside the control: its band or its halo stands out from the
          // control's fill beside it (the surfaces under it are the focus ring's own test).
          if (mark.ringBeside) {
            EXPECT_GE(std::max(contrastRatio(ring.band, ground), contrastRatio(ring.halo, ground)), kLeast);
          }
        }
      }
    }
  }
}

}  // namespace mark_contrast_view_test
}  // namespace zividadaz::app
