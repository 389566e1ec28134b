#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {

// The named steps of an export, in the order they normally run.
enum class ExportProgressStage { preparing, baking, transcoding, validating, retrying, completed };

template <>
struct EnumTable<ExportProgressStage> {
  static constexpr std::array cases{
      EnumCase<ExportProgressStage>{ExportProgressStage::preparing, "preparing"},
      EnumCase<ExportProgressStage>{ExportProgressStage::baking, "baking"},
      EnumCase<ExportProgressStage>{ExportProgressStage::transcoding, "transcoding"},
      EnumCase<ExportProgressStage>{ExportProgressStage::validating, "validating"},
      EnumCase<ExportProgressStage>{ExportProgressStage::retrying, "retrying"},
      EnumCase<ExportProgressStage>{ExportProgressStage::completed, "completed"},
  };
};

// One progress report of a whole export: its stage, the overall fraction 0...1 and one sentence
// for the user. Each sentence comes once; an empty message (a repeat through a quiet stretch,
// which keeps the bar alive) leaves the sentence shown as it is.
struct ExportProgressUpdate {
  ExportProgressStage stage = ExportProgressStage::preparing;
  double fractionCompleted = 0;
  std::string message;

  // Clamps the fraction into 0...1; a NaN, which has no place on a progress bar, becomes 0.
  static ExportProgressUpdate make(ExportProgressStage stage, double fractionCompleted, std::string message) {
    const double fraction = std::isnan(fractionCompleted) ? 0 : clampValue(fractionCompleted, 0, 1);
    return {stage, fraction, std::move(message)};
  }

  friend bool operator==(const ExportProgressUpdate&, const ExportProgressUpdate&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportProgressUpdate> {
  std::size_t operator()(const zividadaz::ExportProgressUpdate& u) const noexcept {
    return zividadaz::Hasher()
        .add(static_cast<std::uint64_t>(zividadaz::caseIndex(u.stage)))
        .add(u.fractionCompleted)
        .add(std::string_view(u.message))
        .value();
  }
};
