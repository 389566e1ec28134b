#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zividadaz {

// Number and date texts that never depend on the C locale (Qt sets it from the user's settings,
// and "%.2f" under de_DE would print a comma).

// `value` with exactly `decimals` digits after the point, rounded as printf's "%.Nf" rounds.
std::string formatFixed(double value, int decimals);

// The shortest text that reads back as the same double ("0.5", "1920", "1e-07").
std::string formatShortest(double value);

// The same shortest text with ".0" kept on whole numbers ("12.0", "0.5", "-0.0", "1e+16"), as
// messages quote a measured double; "nan", "inf" and "-inf" for the others.
std::string formatShortestDecimal(double value);

// "yyyyMMdd-HHmmss" in the local time zone, as file and folder names use it.
std::string formatFileTimestamp(std::chrono::system_clock::time_point time);

// ISO 8601 in UTC with whole seconds: "2026-12-14T05:06:52Z" (a fraction is dropped, not rounded).
std::string formatIso8601(std::chrono::system_clock::time_point time);

// Reads "yyyy-MM-ddTHH:mm:ssZ" or with a "+HH:MM"/"-HH:MM" offset; nullopt otherwise.
std::optional<std::chrono::system_clock::time_point> parseIso8601(std::string_view text);

}  // namespace zividadaz
