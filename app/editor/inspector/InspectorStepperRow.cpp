#include "app/editor/inspector/InspectorStepperRow.h"

#include <cmath>
#include <utility>

#include <QVariantMap>

#include "app/support/MainThread.h"

namespace zividadaz::app {

InspectorStepperRow::InspectorStepperRow(Definition definition, Write write, QObject* parent)
    : InspectorRow(definition.title, definition.subtitle, parent),
      definition_(std::move(definition)),
      write_(std::move(write)),
      logic_(DoubleStepperLogic::make(definition_.lower, definition_.upper, definition_.step)) {}

void InspectorStepperRow::update(bool present, double storedValue) {
  const bool presence = assignPresent(present);
  // NaN never equals itself; compare bit patterns' meaning instead of announcing every update.
  const bool same = value_ == storedValue || (std::isnan(value_) && std::isnan(storedValue));
  if (!same) value_ = storedValue;
  if (presence || !same) emit changed();
}

bool InspectorStepperRow::canDecrease() const {
  return logic_.canDecrement(value_);
}

bool InspectorStepperRow::canIncrease() const {
  return logic_.canIncrement(value_);
}

QString InspectorStepperRow::text(double value) const {
  const double shown = logic_.clamp(value);
  return QString::fromStdString(formatInspectorValue(definition_.format, shown));
}

void InspectorStepperRow::edit(double value) {
  assertMainThread("InspectorStepperRow");
  if (std::isnan(value)) return;
  write_(logic_.clamp(value));
}

void InspectorStepperRow::decrease() {
  edit(logic_.decremented(value_));
}

void InspectorStepperRow::increase() {
  edit(logic_.incremented(value_));
}

QVariantList InspectorStepperRow::presetList() const {
  QVariantList list;
  for (const InspectorStepperPreset& preset : definition_.presets) {
    list.append(QVariantMap{{QStringLiteral("title"), QString::fromStdString(preset.title)},
                            {QStringLiteral("value"), preset.value}});
  }
  return list;
}

}  // namespace zividadaz::app
