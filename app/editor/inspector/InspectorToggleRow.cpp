#include "app/editor/inspector/InspectorToggleRow.h"

#include <utility>

#include "app/support/MainThread.h"

namespace zividadaz::app {

InspectorToggleRow::InspectorToggleRow(const std::string& title, const std::string& subtitle, Write write,
                                       QObject* parent)
    : InspectorRow(title, subtitle, parent), write_(std::move(write)) {}

void InspectorToggleRow::update(bool present, bool on, bool disabled) {
  const bool presence = assignPresent(present);
  const bool value = assign(on_, on);
  const bool state = assign(disabled_, disabled);
  if (presence || value || state) emit changed();
}

void InspectorToggleRow::toggle(bool on) {
  assertMainThread("InspectorToggleRow");
  if (!disabled_) write_(on);
}

}  // namespace zividadaz::app
