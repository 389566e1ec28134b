#pragma once

#include <exception>

#include <QString>

namespace zividadaz::app {

// The text under which an error reaches the error line or a status line: its own message, or a
// plain sentence for a throw that carries none.
inline QString errorText(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& thrown) {
    return QString::fromUtf8(thrown.what());
  } catch (...) {
  }
  return QStringLiteral("An unknown error occurred.");
}

}  // namespace zividadaz::app
