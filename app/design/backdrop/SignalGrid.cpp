#include "app/design/backdrop/SignalGrid.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {
namespace {

constexpr double kMinimumSpacing = 12;

std::vector<GridLine> linesAcross(double length, double spacing, int majorEvery) {
  std::vector<GridLine> lines;
  if (!std::isfinite(length) || length <= 0) return lines;
  // Counted in floating point first, so an enormous length is capped rather than cast.
  const double count = std::min(std::ceil(length / spacing), static_cast<double>(kMaxGridLines - 1));
  const int last = static_cast<int>(count);
  lines.reserve(static_cast<std::size_t>(last) + 1);
  for (int i = 0; i <= last; ++i) lines.push_back({i * spacing, i % majorEvery == 0});
  return lines;
}

}  // namespace

SignalGridSettings SignalGridSettings::make(double spacing, int majorEvery, double lineOpacity) {
  return {.spacing = std::isfinite(spacing) ? std::max(spacing, kMinimumSpacing) : kMinimumSpacing,
          .majorEvery = std::max(majorEvery, 1),
          .lineOpacity = std::isfinite(lineOpacity) ? std::max(lineOpacity, 0.0) : 0.0};
}

GridLines gridLines(double width, double height, double spacing, int majorEvery) {
  const SignalGridSettings settings = SignalGridSettings::make(spacing, majorEvery, 0);
  return {linesAcross(width, settings.spacing, settings.majorEvery),
          linesAcross(height, settings.spacing, settings.majorEvery)};
}

}  // namespace zividadaz::app
