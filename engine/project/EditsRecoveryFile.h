#pragma once

#include <filesystem>
#include <optional>

#include "engine/project/EditsDocument.h"
#include "engine/project/ProjectPackage.h"

namespace zividadaz {

// The open session's unsaved edits kept beside the package's edits document
// ("<edits file>.recovery", in the same form), so that a process that dies without a quit (its
// display gone, a crash) loses no more than the last moments of editing. The edits document
// itself is only ever written by a save: the copy never replaces it, and a save or a clean end of
// the session removes the copy.
//
// A plain value over one package; the system has one writer of a package at a time. Every
// failure is thrown: `FileError` for the file system, `JsonDecodeError` for a damaged copy.
class EditsRecoveryFile {
 public:
  explicit EditsRecoveryFile(const ProjectPackage& package);

  const std::filesystem::path& location() const noexcept { return location_; }

  // Atomic replacement, as every package document: a failed write leaves the previous copy.
  void write(const EditsDocument& edits) const;
  // None when there is no copy.
  std::optional<EditsDocument> read() const;
  // A missing copy is no failure.
  void remove() const;

 private:
  std::filesystem::path location_;
};

}  // namespace zividadaz
