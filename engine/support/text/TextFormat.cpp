#include "engine/support/text/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

namespace zividadaz {
namespace {

using std::chrono::system_clock;

std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

bool readDigits(std::string_view text, std::size_t offset, std::size_t count, int& out) {
  if (offset + count > text.size()) return false;
  int value = 0;
  for (std::size_t i = offset; i < offset + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

std::string formatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  std::array<char, 400> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  return std::string(buffer.data(), result.ptr);
}

std::string formatShortest(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string formatShortestDecimal(double value) {
  std::string text = formatShortest(value);
  if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string formatFileTimestamp(system_clock::time_point time) {
  const std::time_t seconds = system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  std::array<char, 32> buffer{};
  const std::size_t length = std::strftime(buffer.data(), buffer.size(), "%Y%m%d-%H%M%S", &local);
  return std::string(buffer.data(), length);
}

std::string formatIso8601(system_clock::time_point time) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  const std::time_t raw = system_clock::to_time_t(seconds);
  std::tm utc{};
  gmtime_r(&raw, &utc);
  std::array<char, 32> buffer{};
  const std::size_t length = std::strftime(buffer.data(), buffer.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
  return std::string(buffer.data(), length);
}

std::optional<system_clock::time_point> parseIso8601(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss then Z or ±HH:MM
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (text.size() < 20 || !readDigits(text, 0, 4, year) || text[4] != '-' || !readDigits(text, 5, 2, month) ||
      text[7] != '-' || !readDigits(text, 8, 2, day) || text[10] != 'T' || !readDigits(text, 11, 2, hour) ||
      text[13] != ':' || !readDigits(text, 14, 2, minute) || text[16] != ':' || !readDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  int offsetMinutes = 0;
  const std::string_view zone = text.substr(19);
  if (zone == "Z") {
    offsetMinutes = 0;
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    int offsetHours = 0, offsetMins = 0;
    if (!readDigits(zone, 1, 2, offsetHours) || !readDigits(zone, 4, 2, offsetMins)) return std::nullopt;
    offsetMinutes = (offsetHours * 60 + offsetMins) * (zone[0] == '-' ? -1 : 1);
  } else {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  const std::chrono::sys_seconds instant = std::chrono::sys_days(date) + std::chrono::hours(hour) +
                                            std::chrono::minutes(minute) + std::chrono::seconds(second) -
                                            std::chrono::minutes(offsetMinutes);
  // The clock counts nanoseconds in 64 bits (about the years 1678 to 2261); a date beyond that
  // cannot be held, and converting it would overflow.
  constexpr auto kEarliest = std::chrono::ceil<std::chrono::seconds>(system_clock::time_point::min());
  constexpr auto kLatest = std::chrono::floor<std::chrono::seconds>(system_clock::time_point::max());
  if (instant < kEarliest || instant > kLatest) return std::nullopt;
  return system_clock::time_point(instant);
}

}  // namespace zividadaz
