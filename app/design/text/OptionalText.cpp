#include "app/design/text/OptionalText.h"

namespace zividadaz::app {

std::optional<QString> optionalText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toString();
}

bool OptionalText::shown(const QVariant& value) {
  const std::optional<QString> text = optionalText(value);
  return text.has_value() && !text->isEmpty();
}

}  // namespace zividadaz::app
