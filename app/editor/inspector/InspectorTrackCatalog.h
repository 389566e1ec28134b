#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zividadaz::app {

// The picker's face of one inspector module: its symbol's name and a short subtitle.
struct InspectorTrackDescriptor {
  std::string_view symbol;
  std::string_view subtitle;

  friend bool operator==(const InspectorTrackDescriptor&, const InspectorTrackDescriptor&) = default;
};

// What the inspector column knows of its eleven modules: the picker's order, each module's
// descriptor and one-sentence description, and the file of its view. Module names are compared
// exactly, letter case included; any other name falls back to the general descriptor and
// description and to the Motion Blur view. Every text is a constant, so the column reads them
// on every draw without allocating.
struct InspectorTrackCatalog {
  InspectorTrackCatalog() = delete;

  // The "Core edits" modules, then the "Finishing" ones (the workflow guide's groups).
  static std::span<const std::string_view> pickerOrder();
  static InspectorTrackDescriptor descriptor(std::string_view name);
  static std::string_view description(std::string_view name);
  // The module view's QML file in the editor's module, e.g. "CameraPiPInspector.qml".
  static std::string_view moduleFile(std::string_view name);
};

}  // namespace zividadaz::app
