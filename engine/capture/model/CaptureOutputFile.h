#pragma once

#include <filesystem>

#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {

// What a cancelled recorder does with its file: deletes it if there is one. A failure to delete
// is logged on `log` as "cancel.removeOutput" with the file's "outputPath"; nothing is thrown.
void removeCancelledCaptureOutput(const std::filesystem::path& file, const RecoverableFailureLog& log) noexcept;

}  // namespace zividadaz
