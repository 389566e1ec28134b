#pragma once

#include <QVariantList>

#include <functional>
#include <string>
#include <vector>

#include "app/design/layout/CompactStepperLogic.h"
#include "app/editor/inspector/InspectorRow.h"
#include "app/editor/inspector/InspectorValueFormat.h"

namespace zividadaz::app {

// A preset chip of a stepper row.
struct InspectorStepperPreset {
  std::string title;
  double value = 0;
};

// A numeric row of an inspector module, for the compact stepper: its range, step, presets and
// value text, over the stored value of one style field. The stored value may lie outside the
// range (an edits document's); the row shows it clamped and writes only values inside the range,
// through the field's one setter, and only when the user acts.
class InspectorStepperRow : public zividadaz::app::InspectorRow {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows are made by their module's presenter.")

  // The stored value, unclamped: the stepper clamps what it shows and steps from.
  Q_PROPERTY(double value READ value NOTIFY changed)
  Q_PROPERTY(double from READ from CONSTANT)
  Q_PROPERTY(double to READ to CONSTANT)
  Q_PROPERTY(double step READ step CONSTANT)
  // `{title, value}` per preset chip, in order; empty for none.
  Q_PROPERTY(QVariantList presets READ presetList CONSTANT)
  // The clamped value in the row's format.
  Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
  Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY changed)
  Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY changed)

 public:
  struct Definition {
    std::string title;
    std::string subtitle;
    double lower = 0;
    double upper = 1;
    double step = 0.1;
    InspectorValueFormat format = InspectorValueFormat::decimal2;
    std::vector<InspectorStepperPreset> presets;
  };
  using Write = std::function<void(double)>;

  InspectorStepperRow(Definition definition, Write write, QObject* parent);

  void update(bool present, double storedValue);

  double value() const { return value_; }
  double from() const { return definition_.lower; }
  double to() const { return definition_.upper; }
  double step() const { return definition_.step; }
  const std::vector<InspectorStepperPreset>& presets() const { return definition_.presets; }
  QString valueText() const { return text(value_); }
  bool canDecrease() const;
  bool canIncrease() const;

  // The badge's text for `value`, clamped into the range first.
  Q_INVOKABLE QString text(double value) const;
  // Writes `value` clamped into the range through the setter, also when it equals the stored
  // one; a value that is not a number writes nothing.
  Q_INVOKABLE void edit(double value);
  // One step down or up from the shown value, as the stepper's buttons do.
  Q_INVOKABLE void decrease();
  Q_INVOKABLE void increase();

 private:
  QVariantList presetList() const;

  Definition definition_;
  Write write_;
  DoubleStepperLogic logic_;
  double value_ = 0;
};

}  // namespace zividadaz::app
