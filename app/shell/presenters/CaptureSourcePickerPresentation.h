#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/capture/CaptureSourceOption.h"

namespace zividadaz::app {

// One section of the source picker: the displays, or the windows of one application.
struct CaptureSourcePickerSection {
  std::string id;  // "displays" or "app:" and the application's name
  std::string title;
  std::vector<CaptureSourceOption> sources;  // in display order

  friend bool operator==(const CaptureSourcePickerSection&, const CaptureSourcePickerSection&) = default;
};

// What the picker shows for one search: its sections and counts.
struct CaptureSourcePickerPresentation {
  std::vector<CaptureSourcePickerSection> sections;
  std::size_t matchingSourceCount = 0;  // of every kind, areas included
  std::size_t displayCount = 0;
  std::size_t windowCount = 0;
  std::optional<std::string> selectedSourceTitle;

  friend bool operator==(const CaptureSourcePickerPresentation&, const CaptureSourcePickerPresentation&) = default;
};

}  // namespace zividadaz::app
