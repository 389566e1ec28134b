// The palette of the dialogs Qt draws for the application: every text role reads at 4.5:1 or more
// on each surface those dialogs draw it on, in both appearances, the selection included.
#include "app/design/color/DialogPalette.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QObject>
#include <QVariant>

#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace dialog_palette_test {

using app::testing::contrastRatio;

// Leaves the app-wide appearance as it found it.
class DialogPaletteTest : public ::testing::Test {
 protected:
  void TearDown() override { RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light); }
};

// `top` over `under` at `share`, as Qt Quick's Color.blend does.
QColor blend(const QColor& under, const QColor& top, double share) {
  return QColor::fromRgbF(static_cast<float>(under.redF() + (top.redF() - under.redF()) * share),
                          static_cast<float>(under.greenF() + (top.greenF() - under.greenF()) * share),
                          static_cast<float>(under.blueF() + (top.blueF() - under.blueF()) * share));
}

TEST_F(DialogPaletteTest, EveryTextReadsOnEverySurfaceItIsDrawnOn) {
  using R = QPalette::ColorRole;
  for (const auto appearance : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
    RivudadiRudozi::shared().setAppearance(appearance);
    const QPalette palette = dialogPalette(RivudadiRudozi::shared());
    const auto colour = [&palette](R role) { return palette.color(QPalette::Active, role); };
    struct Pair {
      const char* where;
      QColor text;
      QColor surface;
    };
    const Pair pairs[] = {
        {"window text (labels, message)", colour(R::WindowText), colour(R::Window)},
        {"title bar and path bar (Qt Quick)", colour(R::WindowText), colour(R::Light)},
        {"list and field", colour(R::Text), colour(R::Base)},
        {"alternate rows", colour(R::Text), colour(R::AlternateBase)},
        {"row (Qt Quick)", colour(R::Text), colour(R::Light)},
        {"pressed row (Qt Quick)", colour(R::Text), colour(R::Midlight)},
        {"button", colour(R::ButtonText), colour(R::Button)},
        {"checked button (Qt Quick)", colour(R::BrightText), colour(R::Dark)},
        {"selection", colour(R::HighlightedText), colour(R::Highlight)},
        {"selected row (Qt Quick)", colour(R::HighlightedText), blend(colour(R::Light), colour(R::Highlight), 0.15)},
        {"placeholder", colour(R::PlaceholderText), colour(R::Base)},
        {"tooltip", colour(R::ToolTipText), colour(R::ToolTipBase)},
        {"link", colour(R::Link), colour(R::Base)},
    };
    for (const Pair& pair : pairs) {
      SCOPED_TRACE(::testing::Message() << (appearance == RivudadiRudozi::Dark ? "dark, " : "light, ") << pair.where);
      EXPECT_EQ(pair.text.alpha(), 255);
      EXPECT_EQ(pair.surface.alpha(), 255);
      EXPECT_GE(contrastRatio(pair.text, pair.surface), 4.5)
          << pair.text.name().toStdString() << " on " << pair.surface.name().toStdString();
    }
    // The dialog's ground is the appearance's: dark in the dark one.
    EXPECT_EQ(colour(R::Window).lightness() < 128, appearance == RivudadiRudozi::Dark);
  }
}

// A Qt Quick palette takes every role in each of its groups, the disabled texts dimmed.
TEST_F(DialogPaletteTest, AQuickPaletteTakesEveryRoleInEveryGroup) {
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Dark);
  const QPalette palette = dialogPalette(RivudadiRudozi::shared());
  QObject root;
  QObject* groups[] = {new QObject(&root), new QObject(&root), new QObject(&root)};
  root.setProperty("active", QVariant::fromValue(groups[0]));
  root.setProperty("inactive", QVariant::fromValue(groups[1]));
  root.setProperty("disabled", QVariant::fromValue(groups[2]));
  paintQuickPalette(root, palette);
  for (const DialogPaletteRole& role : dialogPaletteRoles()) {
    SCOPED_TRACE(role.name);
    EXPECT_EQ(groups[0]->property(role.name).value<QColor>(), palette.color(QPalette::Active, role.role));
    EXPECT_EQ(groups[1]->property(role.name).value<QColor>(), palette.color(QPalette::Inactive, role.role));
    EXPECT_EQ(groups[2]->property(role.name).value<QColor>(), palette.color(QPalette::Disabled, role.role));
  }
  EXPECT_NE(groups[2]->property("text").value<QColor>(), groups[0]->property("text").value<QColor>());
}

}  // namespace dialog_palette_test
}  // namespace zividadaz::app
