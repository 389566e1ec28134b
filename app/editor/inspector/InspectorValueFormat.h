#pragma once

#include <string>

namespace zividadaz::app {

// How an inspector stepper writes its number in the value badge. Fractions are shown in whole
// per cent; the rest with a fixed count of decimals and their unit.
enum class InspectorValueFormat {
  seconds2,     // "%.2fs": 0.28 → "0.28s"
  seconds1,     // "%.1fs": 1.2 → "1.2s"
  percent,      // "%.0f%%" of the value times 100: 0.35 → "35%"
  multiplier1,  // "%.1fx": 1.4 → "1.4x"
  multiplier2,  // "%.2fx": 1.5 → "1.50x"
  decimal2,     // "%.2f": 0.5 → "0.50"
  whole,        // the integer in decimal: 10 → "10"
  pixels,       // "%.0f px": 52 → "52 px"
};

// Printf-style, so the text does not follow the locale; a value that is not finite prints as the
// C library prints it.
std::string formatInspectorValue(InspectorValueFormat format, double value);

}  // namespace zividadaz::app
