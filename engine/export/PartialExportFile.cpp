#include "engine/export/PartialExportFile.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/Files.h"

namespace zividadaz {

namespace {

constexpr std::string_view kPartialMark = ".partial-";

}  // namespace

PartialExportFile::PartialExportFile(std::filesystem::path destination)
    : destination_(std::move(destination)),
      path_(destination_.string() + std::string(kPartialMark) + Uuid::random().toString()) {}

PartialExportFile::~PartialExportFile() {
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

void PartialExportFile::commit() {
  // rename(2) replaces the destination in one step, also when a file of that name exists.
  if (std::rename(path_.c_str(), destination_.c_str()) != 0) throwFileError("Renaming the export to", destination_, errno);
  committed_ = true;
}

void PartialExportFile::removeLeftovers(const std::filesystem::path& folder) {
  static const RecoverableFailureLog log = kitFailureLog("PartialExportFile");
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    if (error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
      log.log("removeLeftovers.list", error.message(), {{"path", folder.string()}});
    }
    return;
  }
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.find(kPartialMark) == std::string::npos) continue;
    // Only files: a folder of that name is nobody's partial movie.
    if (!entry.is_regular_file(error) || error) continue;
    if (!std::filesystem::remove(entry.path(), error) && error) {
      log.log("removeLeftovers.remove", error.message(), {{"path", entry.path().string()}});
    }
  }
}

}  // namespace zividadaz
