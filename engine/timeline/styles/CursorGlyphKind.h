#pragma once

#include <array>

#include "engine/support/values/EnumTable.h"

namespace zividadaz {

// The sixteen vector pointer glyphs, in this order. The edit model names one in the cursor style;
// the outlines and hot spots belong to the planners. Raw strings equal the case names.
enum class CursorGlyphKind {
  arrow,
  pointingHand,
  crosshair,
  iBeam,
  openHand,
  closedHand,
  resizeHorizontal,
  resizeVertical,
  contextualMenu,
  alias,
  copy,
  notAllowed,
  zoomIn,
  zoomOut,
  resizeDiagonalNWSE,
  resizeDiagonalNESW,
};

template <>
struct EnumTable<CursorGlyphKind> {
  using K = CursorGlyphKind;
  static constexpr std::array cases{
      EnumCase<K>{K::arrow, "arrow"},
      EnumCase<K>{K::pointingHand, "pointingHand"},
      EnumCase<K>{K::crosshair, "crosshair"},
      EnumCase<K>{K::iBeam, "iBeam"},
      EnumCase<K>{K::openHand, "openHand"},
      EnumCase<K>{K::closedHand, "closedHand"},
      EnumCase<K>{K::resizeHorizontal, "resizeHorizontal"},
      EnumCase<K>{K::resizeVertical, "resizeVertical"},
      EnumCase<K>{K::contextualMenu, "contextualMenu"},
      EnumCase<K>{K::alias, "alias"},
      EnumCase<K>{K::copy, "copy"},
      EnumCase<K>{K::notAllowed, "notAllowed"},
      EnumCase<K>{K::zoomIn, "zoomIn"},
      EnumCase<K>{K::zoomOut, "zoomOut"},
      EnumCase<K>{K::resizeDiagonalNWSE, "resizeDiagonalNWSE"},
      EnumCase<K>{K::resizeDiagonalNESW, "resizeDiagonalNESW"},
  };
};

}  // namespace zividadaz
