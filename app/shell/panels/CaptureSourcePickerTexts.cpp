#include "app/shell/panels/CaptureSourcePickerTexts.h"

namespace zividadaz::app::CaptureSourcePickerTexts {

std::string sourceCountSummary(const CaptureSourcePickerPresentation& presentation) {
  if (presentation.matchingSourceCount == 0) return "No matches";
  return std::to_string(presentation.matchingSourceCount) + " matches \u2022 " +
         std::to_string(presentation.displayCount) + " displays \u2022 " + std::to_string(presentation.windowCount) +
         " windows";
}

std::string listHeading(std::string_view searchText) {
  return searchText.empty() ? "Available sources" : "Search results";
}

EmptyState emptyState(std::string_view searchText) {
  if (searchText.empty()) {
    return {"No capture sources are available.", "Review permissions, refresh the source list, and try again."};
  }
  return {"No sources match your search.", "Try a broader search term or clear the filter."};
}

std::string_view kindLabel(CaptureSourceOption::Kind kind) {
  switch (kind) {
    case CaptureSourceOption::Kind::display: return "Display";
    case CaptureSourceOption::Kind::window: return "Window";
    case CaptureSourceOption::Kind::area: return "Area";
  }
  return "Display";
}

std::string_view tileSymbol(CaptureSourceOption::Kind kind, bool selected) {
  if (selected) return "checkmark.circle.fill";
  switch (kind) {
    case CaptureSourceOption::Kind::display: return "display";
    case CaptureSourceOption::Kind::window: return "macwindow";
    case CaptureSourceOption::Kind::area: return "selection.pin.in.out";
  }
  return "display";
}

}  // namespace zividadaz::app::CaptureSourcePickerTexts
