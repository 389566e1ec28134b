#pragma once

#include <QString>

#include <string_view>

namespace zividadaz::app {

// The engine's UTF-8 texts as Qt strings (the view need not be terminated).
inline QString qStringFromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace zividadaz::app
