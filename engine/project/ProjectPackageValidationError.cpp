#include "engine/project/ProjectPackageValidationError.h"

#include <utility>

namespace zividadaz {

using Case = ProjectPackageValidationErrorCase;

ProjectPackageValidationError::ProjectPackageValidationError(Case errorCase, const std::string& message,
                                                             std::string detail, std::string field,
                                                             std::int64_t found, std::int64_t expected)
    : CaseError(errorCase, message),
      found_(found),
      expected_(expected),
      field_(std::move(field)),
      detail_(std::move(detail)) {}

ProjectPackageValidationError ProjectPackageValidationError::unsupportedSchemaVersion(std::int64_t found,
                                                                                      std::int64_t expected) {
  return {Case::unsupportedSchemaVersion,
          "Unsupported project schema version " + std::to_string(found) + ". Expected " + std::to_string(expected) +
              ".",
          {},
          {},
          found,
          expected};
}

ProjectPackageValidationError ProjectPackageValidationError::invalidManifest(std::string text) {
  return {Case::invalidManifest, "Project manifest is invalid: " + text, std::move(text)};
}

ProjectPackageValidationError ProjectPackageValidationError::invalidFileName(std::string field, std::string value) {
  return {Case::invalidFileName, "Invalid " + field + " file name: " + value, std::move(value), std::move(field)};
}

ProjectPackageValidationError ProjectPackageValidationError::duplicateAudioTrackKind(std::string_view kind) {
  return {Case::duplicateAudioTrackKind, "Duplicate audio track kind found in manifest: " + std::string(kind),
          std::string(kind)};
}

ProjectPackageValidationError ProjectPackageValidationError::duplicateAudioTrackFileName(std::string fileName) {
  return {Case::duplicateAudioTrackFileName, "Duplicate audio track file name found in manifest: " + fileName,
          std::move(fileName)};
}

ProjectPackageValidationError ProjectPackageValidationError::duplicateCameraTrackFileName(std::string fileName) {
  return {Case::duplicateCameraTrackFileName, "Duplicate camera track file name found in manifest: " + fileName,
          std::move(fileName)};
}

ProjectPackageValidationError ProjectPackageValidationError::duplicateDocumentFileName(std::string field,
                                                                                       std::string otherField,
                                                                                       std::string fileName) {
  const std::string message = "Duplicate " + field + " and " + otherField + " file name found in manifest: " + fileName;
  ProjectPackageValidationError error(Case::duplicateDocumentFileName, message, std::move(fileName), std::move(field));
  error.otherField_ = std::move(otherField);
  return error;
}

ProjectPackageValidationError ProjectPackageValidationError::requiredFileMissing(std::string fileName) {
  return {Case::requiredFileMissing, "Required project file is missing: " + fileName, std::move(fileName)};
}

ProjectPackageValidationError ProjectPackageValidationError::expectedRegularFile(std::string fileName) {
  return {Case::expectedRegularFile, "Project path is not a regular file: " + fileName, std::move(fileName)};
}

ProjectPackageValidationError ProjectPackageValidationError::emptyFile(std::string fileName) {
  return {Case::emptyFile, "Project file is empty: " + fileName, std::move(fileName)};
}

}  // namespace zividadaz
