#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class ProjectPackageValidationErrorCase {
  unsupportedSchemaVersion,
  invalidManifest,
  invalidFileName,
  duplicateAudioTrackKind,
  duplicateAudioTrackFileName,
  duplicateCameraTrackFileName,
  duplicateDocumentFileName,
  requiredFileMissing,
  expectedRegularFile,
  emptyFile,
};

// A project package that breaks the package's own rules (manifest, file names, files on disk).
// Errors of the file system and of JSON decoding are raised as they are, never wrapped here.
// Two errors are equal when case and payload are equal.
class ProjectPackageValidationError : public CaseError<ProjectPackageValidationErrorCase> {
 public:
  // The package's current schema, which every unsupportedSchemaVersion names as expected.
  static constexpr std::int64_t kCurrentSchemaVersion = 2;

  // "Unsupported project schema version 3. Expected 2."
  static ProjectPackageValidationError unsupportedSchemaVersion(std::int64_t found,
                                                                std::int64_t expected = kCurrentSchemaVersion);
  // "Project manifest is invalid: " + text.
  static ProjectPackageValidationError invalidManifest(std::string text);
  // "Invalid " + field + " file name: " + value (the value as given, untrimmed).
  static ProjectPackageValidationError invalidFileName(std::string field, std::string value);
  // "Duplicate audio track kind found in manifest: " + the kind's string value ("system", "microphone").
  static ProjectPackageValidationError duplicateAudioTrackKind(std::string_view kind);
  // "Duplicate audio track file name found in manifest: " + fileName.
  static ProjectPackageValidationError duplicateAudioTrackFileName(std::string fileName);
  // "Duplicate camera track file name found in manifest: " + fileName.
  static ProjectPackageValidationError duplicateCameraTrackFileName(std::string fileName);
  // "Duplicate " + field + " and " + otherField + " file name found in manifest: " + fileName, for
  // the events or edits document ("events", "edits") named like another file of the package
  // ("manifest", "screen", "events", "microphone audio", "camera", ...), which saving it would
  // overwrite.
  static ProjectPackageValidationError duplicateDocumentFileName(std::string field, std::string otherField,
                                                                 std::string fileName);
  // "Required project file is missing: " + fileName.
  static ProjectPackageValidationError requiredFileMissing(std::string fileName);
  // "Project path is not a regular file: " + fileName.
  static ProjectPackageValidationError expectedRegularFile(std::string fileName);
  // "Project file is empty: " + fileName.
  static ProjectPackageValidationError emptyFile(std::string fileName);

  // unsupportedSchemaVersion: the versions found and expected; 0 for every other case.
  std::int64_t foundVersion() const noexcept { return found_; }
  std::int64_t expectedVersion() const noexcept { return expected_; }
  // invalidFileName and duplicateDocumentFileName: the field ("screen", "microphone audio", ...);
  // empty for every other case.
  const std::string& field() const noexcept { return field_; }
  // duplicateDocumentFileName: the field of the other file; empty for every other case.
  const std::string& otherField() const noexcept { return otherField_; }
  // The text payload: the manifest text, the file name value, the audio kind or the file name;
  // empty for unsupportedSchemaVersion.
  const std::string& detail() const noexcept { return detail_; }

  // unsupportedSchemaVersion: "EDIT_UNSUPPORTED_SCHEMA"; every other case: "EDIT_PROJECT_INVALID".
  AppErrorCode appErrorCode() const noexcept override {
    return errorCase() == ProjectPackageValidationErrorCase::unsupportedSchemaVersion
               ? AppErrorCode::editorUnsupportedSchema
               : AppErrorCode::editorProjectInvalid;
  }

  friend bool operator==(const ProjectPackageValidationError& a, const ProjectPackageValidationError& b) noexcept {
    return a.errorCase() == b.errorCase() && a.found_ == b.found_ && a.expected_ == b.expected_ &&
           a.field_ == b.field_ && a.otherField_ == b.otherField_ && a.detail_ == b.detail_;
  }

 private:
  ProjectPackageValidationError(ProjectPackageValidationErrorCase errorCase, const std::string& message,
                                std::string detail, std::string field = {}, std::int64_t found = 0,
                                std::int64_t expected = 0);

  std::int64_t found_;
  std::int64_t expected_;
  std::string field_;
  std::string otherField_;
  std::string detail_;
};

}  // namespace zividadaz
