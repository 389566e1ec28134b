#pragma once

#include <array>

#include "engine/support/values/EnumTable.h"

namespace zividadaz {

// The area of the system an error code belongs to. No code belongs to `project` yet.
enum class AppErrorDomain { capture, preflight, editor, export_, project, unknown };

template <>
struct EnumTable<AppErrorDomain> {
  static constexpr std::array cases{
      EnumCase<AppErrorDomain>{AppErrorDomain::capture, "capture"},
      EnumCase<AppErrorDomain>{AppErrorDomain::preflight, "preflight"},
      EnumCase<AppErrorDomain>{AppErrorDomain::editor, "editor"},
      EnumCase<AppErrorDomain>{AppErrorDomain::export_, "export"},
      EnumCase<AppErrorDomain>{AppErrorDomain::project, "project"},
      EnumCase<AppErrorDomain>{AppErrorDomain::unknown, "unknown"},
  };
};

}  // namespace zividadaz
