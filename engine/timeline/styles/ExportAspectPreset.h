#pragma once

#include <array>
#include <string_view>

#include "engine/timeline/styles/ExportResolution.h"
#include "engine/support/values/EnumTable.h"
#include "engine/timeline/styles/AspectPreset.h"

namespace zividadaz {

// The frame shape of an export preset. Its cases match those of `AspectPreset` one to one, in
// the same order.
enum class ExportAspectPreset { horizontal16x9, vertical9x16, square1x1, horizontal4x3, vertical3x4 };

template <>
struct EnumTable<ExportAspectPreset> {
  static constexpr std::array cases{
      EnumCase<ExportAspectPreset>{ExportAspectPreset::horizontal16x9, "horizontal16x9"},
      EnumCase<ExportAspectPreset>{ExportAspectPreset::vertical9x16, "vertical9x16"},
      EnumCase<ExportAspectPreset>{ExportAspectPreset::square1x1, "square1x1"},
      EnumCase<ExportAspectPreset>{ExportAspectPreset::horizontal4x3, "horizontal4x3"},
      EnumCase<ExportAspectPreset>{ExportAspectPreset::vertical3x4, "vertical3x4"},
  };
};

// The edit model's aspect of the same case.
constexpr AspectPreset aspect(ExportAspectPreset preset) { return allCases<AspectPreset>()[caseIndex(preset)]; }

// "Wide", "Vertical", "Square", "Classic", "Tall".
constexpr std::string_view title(ExportAspectPreset preset) { return title(aspect(preset)); }

// "16:9", "9:16", "1:1", "4:3", "3:4".
constexpr std::string_view ratioLabel(ExportAspectPreset preset) { return ratioLabel(aspect(preset)); }

// 1920 x 1080, 1080 x 1920, 1080 x 1080, 1440 x 1080, 1080 x 1440.
constexpr ExportResolution default1080pResolution(ExportAspectPreset preset) {
  constexpr std::array<ExportResolution, 5> sizes{ExportResolution{1920, 1080}, ExportResolution{1080, 1920},
                                                  ExportResolution{1080, 1080}, ExportResolution{1440, 1080},
                                                  ExportResolution{1080, 1440}};
  return sizes[caseIndex(preset)];
}

// 3840 x 2160, 2160 x 3840, 2160 x 2160, 2880 x 2160, 2160 x 2880.
constexpr ExportResolution default4KResolution(ExportAspectPreset preset) {
  constexpr std::array<ExportResolution, 5> sizes{ExportResolution{3840, 2160}, ExportResolution{2160, 3840},
                                                  ExportResolution{2160, 2160}, ExportResolution{2880, 2160},
                                                  ExportResolution{2160, 2880}};
  return sizes[caseIndex(preset)];
}

}  // namespace zividadaz
