#include "engine/capture/model/CaptureOutputFile.h"

#include <system_error>

namespace zividadaz {

void removeCancelledCaptureOutput(const std::filesystem::path& file, const RecoverableFailureLog& log) noexcept {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  if (!std::filesystem::remove(file, error) && error) {
    log.log("cancel.removeOutput", error.message(), {{"outputPath", file.string()}});
  }
}

}  // namespace zividadaz
