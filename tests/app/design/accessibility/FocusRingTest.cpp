// The focus ring's colours against everything it can lie next to, in both appearances: the
// window backgrounds, the cards, panels, insets and fields laid on them, and the filled buttons
// (the amber primary ones among them). Contrast is the WCAG ratio of relative luminances.
#include "app/design/accessibility/FocusRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/design/color/DesignColor.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/design/controls/StudioButtonLook.h"

namespace zividadaz::app {
namespace focus_ring_test {

double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `over` laid on the opaque `under`.
QColor composite(const HexColor& over, const QColor& under) {
  const QColor top = toQColor(over);
  const double a = top.alphaF();
  return QColor::fromRgbF(static_cast<float>(top.redF() * a + under.redF() * (1 - a)),
                          static_cast<float>(top.greenF() * a + under.greenF() * (1 - a)),
                          static_cast<float>(top.blueF() * a + under.blueF() * (1 - a)));
}

struct Neighbour {
  std::string name;
  QColor colour;
  bool surface;  // a surface the ring lies on, as opposed to a control's own fill
};

// Every colour a ring can lie next to in one appearance.
std::vector<Neighbour> neighbours(Appearance appearance) {
  const auto resolved = [appearance](PaletteColor entry) { return DesignColor::palette(entry).resolve(appearance); };
  std::vector<Neighbour> found;
  const std::pair<const char*, PaletteColor> windows[] = {{"background", PaletteColor::background},
                                                          {"backgroundTop", PaletteColor::backgroundTop},
                                                          {"backgroundBottom", PaletteColor::backgroundBottom},
                                                          {"backgroundBeam", PaletteColor::backgroundBeam}};
  const std::pair<const char*, PaletteColor> surfaces[] = {{"panelBackground", PaletteColor::panelBackground},
                                                           {"panelElevated", PaletteColor::panelElevated},
                                                           {"panelSecondary", PaletteColor::panelSecondary},
                                                           {"insetBackground", PaletteColor::insetBackground},
                                                           {"fieldBackground", PaletteColor::fieldBackground}};
  const std::pair<const char*, StudioButtonTone> buttons[] = {{"primary", StudioButtonTone::primary},
                                                              {"cool", StudioButtonTone::cool},
                                                              {"destructive", StudioButtonTone::destructive}};
  for (const auto& [windowName, window] : windows) {
    const QColor under = toQColor(resolved(window));
    found.push_back({windowName, under, true});
    for (const auto& [surfaceName, surface] : surfaces) {
      found.push_back({std::string(surfaceName) + " on " + windowName, composite(resolved(surface), under), true});
    }
    for (const auto& [buttonName, tone] : buttons) {
      for (const bool pressed : {false, true}) {
        const StudioButtonLook look = studioButtonLook(tone, {.pressed = pressed});
        for (const DesignColor& fill : {look.fillFirst, look.fillSecond}) {
          found.push_back({std::string(buttonName) + " button fill on " + windowName,
                           composite(fill.resolve(appearance), under), false});
        }
      }
    }
    // A selected chip and the accents drawn at full strength.
    for (const PaletteColor accent : {PaletteColor::accent, PaletteColor::accentStrong, PaletteColor::accentCool}) {
      found.push_back({"accent fill", composite(resolved(accent), under), false});
    }
  }
  return found;
}

TEST(FocusRingTest, TheRingStandsOutFromEverythingBesideItInBothAppearances) {
  for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
    SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
    const FocusRing::Tones tones = FocusRing::tones(appearance);
    EXPECT_EQ(tones.band.alphaF(), 1.0);
    EXPECT_EQ(tones.halo.alphaF(), 1.0);
    // The two tones stand apart, so whatever a fill's lightness, one of them stands out from it.
    EXPECT_GE(contrast(tones.band, tones.halo), 9.0);
    for (const Neighbour& next : neighbours(appearance)) {
      SCOPED_TRACE(next.name);
      // The band alone stands out from every surface the ring lies on.
      if (next.surface) {
        EXPECT_GE(contrast(tones.band, next.colour), 3.0);
      }
      EXPECT_GE(std::max(contrast(tones.band, next.colour), contrast(tones.halo, next.colour)), 3.0);
    }
  }
}

}  // namespace focus_ring_test
}  // namespace zividadaz::app
