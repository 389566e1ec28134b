#pragma once

#include <QVariantList>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor/inspector/InspectorRow.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

// One chip of a choice row: the case's raw string as its key, and its label.
struct InspectorChoice {
  std::string key;
  std::string label;
};

// A captioned row of chips that picks one case of an enumeration, for the compact choice chips.
// A chosen chip writes its case through the field's one setter, also when it is the selected
// one (the setter re-plans the preview; the session records no step for an unchanged value).
class InspectorChoiceRow : public zividadaz::app::InspectorRow {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows are made by their module's presenter.")

  // `{key, label}` per chip, in order.
  Q_PROPERTY(QVariantList options READ optionList CONSTANT)
  // The key of the stored case; empty when no chip holds it.
  Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY changed)

 public:
  using Write = std::function<void(std::string_view key)>;

  InspectorChoiceRow(const std::string& title, std::vector<InspectorChoice> choices, Write write, QObject* parent);

  // A row over `values` of an enumeration with raw strings, labelled by `label`, writing through
  // `write` with the chosen case.
  template <RawEnum E, class Values, class Label, class Setter>
  static InspectorChoiceRow* make(const std::string& title, const Values& values, Label label, Setter write,
                                  QObject* parent) {
    std::vector<InspectorChoice> choices;
    for (const E value : values) choices.push_back({std::string(rawValue(value)), label(value)});
    return new InspectorChoiceRow(title, std::move(choices), [write](std::string_view key) {
      if (const std::optional<E> value = fromRaw<E>(key)) write(*value);
    }, parent);
  }

  template <RawEnum E>
  void update(bool present, E selected) {
    updateKey(present, rawValue(selected));
  }
  void updateKey(bool present, std::string_view selectedKey);

  const std::vector<InspectorChoice>& choices() const { return choices_; }
  QString selectedKey() const { return QString::fromStdString(selectedKey_); }
  // The label of the selected chip; empty when none is.
  std::string selectedLabel() const;

  // A key that no chip has writes nothing.
  Q_INVOKABLE void choose(const QString& key);

 private:
  QVariantList optionList() const;

  std::vector<InspectorChoice> choices_;
  Write write_;
  std::string selectedKey_;
};

// The raw string with its first letter upper-cased and the rest lower-cased: "roundedRect" →
// "Roundedrect", "none" → "None".
std::string capitalizedRawValue(std::string_view raw);
// Words split where a lower-case letter meets an upper-case one, each word capitalised:
// "bottomRight" → "Bottom Right".
std::string wordCapitalizedRawValue(std::string_view raw);

}  // namespace zividadaz::app
