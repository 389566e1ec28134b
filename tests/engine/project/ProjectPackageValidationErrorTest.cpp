#include "engine/project/ProjectPackageValidationError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zividadaz {
namespace project_package_validation_error_test {

using E = ProjectPackageValidationError;

TEST(ProjectPackageValidationErrorTest, MessagesAreBuiltFromThePayload) {
  struct Case {
    E error;
    std::string expected;
  };
  const std::vector<Case> cases{
      {E::unsupportedSchemaVersion(3), "Unsupported project schema version 3. Expected 2."},
      {E::unsupportedSchemaVersion(-12, 2), "Unsupported project schema version -12. Expected 2."},
      {E::invalidManifest("Missing schemaVersion field."), "Project manifest is invalid: Missing schemaVersion field."},
      {E::invalidFileName("microphone audio", " ../mic.m4a"), "Invalid microphone audio file name:  ../mic.m4a"},
      {E::duplicateAudioTrackKind("microphone"), "Duplicate audio track kind found in manifest: microphone"},
      {E::duplicateAudioTrackFileName("a.m4a"), "Duplicate audio track file name found in manifest: a.m4a"},
      {E::duplicateCameraTrackFileName("camera.mov"), "Duplicate camera track file name found in manifest: camera.mov"},
      {E::duplicateDocumentFileName("edits", "microphone audio", "a.m4a"),
       "Duplicate edits and microphone audio file name found in manifest: a.m4a"},
      {E::requiredFileMissing("screen.mov"), "Required project file is missing: screen.mov"},
      {E::expectedRegularFile("edits.json"), "Project path is not a regular file: edits.json"},
      {E::emptyFile("edits.json"), "Project file is empty: edits.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.error.what(), c.expected);
  }
}

TEST(ProjectPackageValidationErrorTest, EqualWhenCaseAndPayloadAreEqual) {
  EXPECT_EQ(E::unsupportedSchemaVersion(5), E::unsupportedSchemaVersion(5, 2));
  EXPECT_NE(E::unsupportedSchemaVersion(5), E::unsupportedSchemaVersion(1));
  EXPECT_EQ(E::invalidFileName("events", "a/b"), E::invalidFileName("events", "a/b"));
  EXPECT_NE(E::invalidFileName("events", "a/b"), E::invalidFileName("edits", "a/b"));
  EXPECT_NE(E::duplicateDocumentFileName("edits", "screen", "x"), E::duplicateDocumentFileName("edits", "camera", "x"));
  EXPECT_EQ(E::duplicateDocumentFileName("edits", "camera", "x").otherField(), "camera");
  // Same text payload, different case.
  EXPECT_NE(E::emptyFile("x"), E::requiredFileMissing("x"));
  EXPECT_EQ(E::unsupportedSchemaVersion(5).foundVersion(), 5);
  EXPECT_EQ(E::unsupportedSchemaVersion(5).expectedVersion(), 2);
  EXPECT_EQ(E::invalidFileName("screen", " x ").detail(), " x ");
}

}  // namespace project_package_validation_error_test
}  // namespace zividadaz
