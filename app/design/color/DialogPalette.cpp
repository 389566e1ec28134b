#include "app/design/color/DialogPalette.h"

#include <QColor>
#include <QObject>
#include <QVariant>

#include <array>
#include <utility>

#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {

namespace {

constexpr std::array<DialogPaletteRole, 20> kRoles{{
    {"window", QPalette::Window},
    {"windowText", QPalette::WindowText},
    {"base", QPalette::Base},
    {"alternateBase", QPalette::AlternateBase},
    {"text", QPalette::Text},
    {"button", QPalette::Button},
    {"buttonText", QPalette::ButtonText},
    {"brightText", QPalette::BrightText},
    {"light", QPalette::Light},
    {"midlight", QPalette::Midlight},
    {"mid", QPalette::Mid},
    {"dark", QPalette::Dark},
    {"shadow", QPalette::Shadow},
    {"highlight", QPalette::Highlight},
    {"highlightedText", QPalette::HighlightedText},
    {"placeholderText", QPalette::PlaceholderText},
    {"toolTipBase", QPalette::ToolTipBase},
    {"toolTipText", QPalette::ToolTipText},
    {"link", QPalette::Link},
    {"linkVisited", QPalette::LinkVisited},
}};

// The texts a disabled control draws: dimmed, as the application's own disabled controls are.
constexpr std::array<QPalette::ColorRole, 3> kDisabledTexts{QPalette::WindowText, QPalette::Text,
                                                            QPalette::ButtonText};

QColor over(const QColor& top, const QColor& under) {
  const double alpha = top.alphaF();
  return QColor::fromRgbF(static_cast<float>(top.redF() * alpha + under.redF() * (1 - alpha)),
                          static_cast<float>(top.greenF() * alpha + under.greenF() * (1 - alpha)),
                          static_cast<float>(top.blueF() * alpha + under.blueF() * (1 - alpha)));
}

}  // namespace

QPalette dialogPalette(const RivudadiRudozi& colours) {
  const auto opaque = [&colours](const QColor& colour) { return colours.withAlpha(colour, 1); };
  const bool dark = colours.appearance() == RivudadiRudozi::Dark;
  const QColor window = opaque(colours.panelElevated());
  const QColor text = opaque(colours.primaryText());
  const QColor panel = opaque(colours.panelSecondary());
  // Light and dark in Qt's sense: a darker surface than the buttons, under a text that reads on it.
  const QColor darker = dark ? opaque(colours.insetBackground()) : opaque(colours.secondaryText());
  const QColor link = dark ? opaque(colours.accentStrong()) : opaque(colours.accentCool());

  QPalette palette;
  const auto set = [&palette](QPalette::ColorRole role, const QColor& colour) {
    palette.setColor(QPalette::All, role, colour);
  };
  set(QPalette::Window, window);
  set(QPalette::WindowText, text);
  set(QPalette::Base, opaque(colours.fieldBackground()));
  set(QPalette::AlternateBase, panel);
  set(QPalette::Text, text);
  set(QPalette::Button, panel);
  set(QPalette::ButtonText, text);
  set(QPalette::BrightText, dark ? text : QColor(Qt::white));
  set(QPalette::Light, window);
  set(QPalette::Midlight, panel);
  set(QPalette::Mid, over(colours.panelBorder(), window));
  set(QPalette::Dark, darker);
  set(QPalette::Shadow, opaque(colours.shadow()));
  set(QPalette::Highlight, over(colours.withOpacity(colours.accentStrong(), 0.35), window));
  set(QPalette::HighlightedText, text);
  set(QPalette::PlaceholderText, opaque(colours.secondaryText()));
  set(QPalette::ToolTipBase, panel);
  set(QPalette::ToolTipText, text);
  set(QPalette::Link, link);
  set(QPalette::LinkVisited, link);
  for (const QPalette::ColorRole role : kDisabledTexts) {
    palette.setColor(QPalette::Disabled, role, opaque(colours.tertiaryText()));
  }
  return palette;
}

std::span<const DialogPaletteRole> dialogPaletteRoles() { return kRoles; }

void paintQuickPalette(QObject& quickPalette, const QPalette& palette) {
  const std::pair<const char*, QPalette::ColorGroup> groups[] = {
      {"active", QPalette::Active}, {"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}};
  for (const auto& [name, group] : groups) {
    auto* colours = quickPalette.property(name).value<QObject*>();
    if (colours == nullptr) continue;
    for (const DialogPaletteRole& role : kRoles) colours->setProperty(role.name, palette.color(group, role.role));
  }
}

}  // namespace zividadaz::app
