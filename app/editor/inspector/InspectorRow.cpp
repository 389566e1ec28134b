#include "app/editor/inspector/InspectorRow.h"

namespace zividadaz::app {

InspectorRow::InspectorRow(const std::string& title, const std::string& subtitle, QObject* parent)
    : QObject(parent), title_(QString::fromStdString(title)), subtitle_(QString::fromStdString(subtitle)) {}

}  // namespace zividadaz::app
