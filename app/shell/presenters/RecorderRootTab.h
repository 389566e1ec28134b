#pragma once

#include <array>
#include <string_view>

namespace zividadaz::app {

// The main window's two tabs, in the switcher's order.
enum class RecorderRootTab { record, editor };

inline constexpr std::array kRecorderRootTabs{RecorderRootTab::record, RecorderRootTab::editor};

constexpr std::string_view recorderRootTabTitle(RecorderRootTab tab) {
  return tab == RecorderRootTab::record ? "Record" : "Editor";
}

constexpr std::string_view recorderRootTabSymbol(RecorderRootTab tab) {
  return tab == RecorderRootTab::record ? "record.circle" : "slider.horizontal.3";
}

}  // namespace zividadaz::app
