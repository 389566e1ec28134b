#pragma once

#include <functional>
#include <string>

#include "app/editor/inspector/InspectorRow.h"

namespace zividadaz::app {

// A switch row of an inspector module, for the compact toggle row. A disabled row still shows the
// stored value and ignores every write.
class InspectorToggleRow : public zividadaz::app::InspectorRow {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows are made by their module's presenter.")

  Q_PROPERTY(bool on READ on NOTIFY changed)
  Q_PROPERTY(bool disabled READ disabled NOTIFY changed)

 public:
  using Write = std::function<void(bool)>;

  InspectorToggleRow(const std::string& title, const std::string& subtitle, Write write, QObject* parent);

  void update(bool present, bool on, bool disabled);

  bool on() const { return on_; }
  bool disabled() const { return disabled_; }

  // Writes through the setter unless the row is disabled.
  Q_INVOKABLE void toggle(bool on);

 private:
  Write write_;
  bool on_ = false;
  bool disabled_ = false;
};

}  // namespace zividadaz::app
