#include "engine/services/ErrorTaxonomy.h"

namespace zividadaz {

AppErrorCode ErrorTaxonomy::classify(const std::exception& error) noexcept { return appErrorCodeOf(error); }

AppErrorCode ErrorTaxonomy::classify(const std::exception_ptr& error) noexcept { return appErrorCodeOf(error); }

}  // namespace zividadaz
