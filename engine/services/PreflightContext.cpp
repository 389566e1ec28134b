#include "engine/services/PreflightContext.h"

#include <algorithm>

namespace zividadaz {

PreflightContext PreflightContext::make(PreflightContext fields) {
  fields.availableSourceCount = std::max<std::int64_t>(fields.availableSourceCount, 0);
  return fields;
}

}  // namespace zividadaz
