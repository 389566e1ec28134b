#include "engine/project/EditsRecoveryFile.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/support/storage/Files.h"

namespace zividadaz {

EditsRecoveryFile::EditsRecoveryFile(const ProjectPackage& package)
    : location_(package.editsURL().string() + ".recovery") {}

void EditsRecoveryFile::write(const EditsDocument& edits) const {
  writeFileAtomically(location_, ProjectPackage::encodeDocument(edits));
}

std::optional<EditsDocument> EditsRecoveryFile::read() const {
  const std::optional<std::string> bytes = readFileIfExists(location_, ProjectPackage::kMaxDocumentBytes);
  if (!bytes) return std::nullopt;
  return ProjectPackage::decodeEdits(*bytes);
}

void EditsRecoveryFile::remove() const {
  if (std::remove(location_.c_str()) != 0 && errno != ENOENT) throwFileError("Unable to remove", location_, errno);
}

}  // namespace zividadaz
