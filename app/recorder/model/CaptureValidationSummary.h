#pragma once

#include <string_view>

namespace zividadaz::app::CaptureValidationSummary {

// How the last take's check is summed up in one line. A take with notes gets its own line, which
// counts them ("Last capture finished with 2 notes.").
inline constexpr std::string_view kClean = "Last capture was checked successfully.";
inline constexpr std::string_view kFailed = "Last capture needs attention before you share it.";

}  // namespace zividadaz::app::CaptureValidationSummary
