#include "app/editor/inspector/InspectorChoiceRow.h"

#include <algorithm>
#include <utility>

#include <QVariantMap>

#include "app/support/MainThread.h"

namespace zividadaz::app {
namespace {

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
char upper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

InspectorChoiceRow::InspectorChoiceRow(const std::string& title, std::vector<InspectorChoice> choices, Write write,
                                       QObject* parent)
    : InspectorRow(title, std::string(), parent), choices_(std::move(choices)), write_(std::move(write)) {}

void InspectorChoiceRow::updateKey(bool present, std::string_view selectedKey) {
  const bool presence = assignPresent(present);
  const bool selection = selectedKey_ != selectedKey;
  if (selection) selectedKey_ = std::string(selectedKey);
  if (presence || selection) emit changed();
}

std::string InspectorChoiceRow::selectedLabel() const {
  const auto found = std::find_if(choices_.begin(), choices_.end(),
                                  [&](const InspectorChoice& choice) { return choice.key == selectedKey_; });
  return found == choices_.end() ? std::string() : found->label;
}

void InspectorChoiceRow::choose(const QString& key) {
  assertMainThread("InspectorChoiceRow");
  const std::string text = key.toStdString();
  const bool known = std::any_of(choices_.begin(), choices_.end(),
                                 [&](const InspectorChoice& choice) { return choice.key == text; });
  if (known) write_(text);
}

QVariantList InspectorChoiceRow::optionList() const {
  QVariantList list;
  for (const InspectorChoice& choice : choices_) {
    list.append(QVariantMap{{QStringLiteral("key"), QString::fromStdString(choice.key)},
                            {QStringLiteral("label"), QString::fromStdString(choice.label)}});
  }
  return list;
}

std::string capitalizedRawValue(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (const char c : raw) text.push_back(text.empty() ? upper(c) : lower(c));
  return text;
}

std::string wordCapitalizedRawValue(std::string_view raw) {
  std::string spaced;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (i > 0 && isLower(raw[i - 1]) && isUpper(raw[i])) spaced.push_back(' ');
    spaced.push_back(raw[i]);
  }
  std::string text;
  text.reserve(spaced.size());
  bool wordStart = true;
  for (const char c : spaced) {
    text.push_back(wordStart ? upper(c) : lower(c));
    wordStart = c == ' ';
  }
  return text;
}

}  // namespace zividadaz::app
