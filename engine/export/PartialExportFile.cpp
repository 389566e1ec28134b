#include "engine/export/PartialExportFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/Files.h"

namespace zividadaz {

PartialExportFile::PartialExportFile(std::filesystem::path destination)
    : destination_(std::move(destination)),
      path_(destination_.string() + ".partial-" + Uuid::random().toString()) {}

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

}  // namespace zividadaz
