#include "engine/support/errors/AppErrorCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/services/DiagnosticCategory.h"
#include "engine/services/StructuredAppError.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace app_error_code_test {

TEST(AppErrorCodeTest, EveryCodeBelongsToItsDomain) {
  std::map<AppErrorDomain, int> codesPerDomain;
  for (const AppErrorCode code : allCases<AppErrorCode>()) {
    const std::string_view raw = rawValue(code);
    const AppErrorDomain expected = raw.starts_with("CAP_")    ? AppErrorDomain::capture
                                    : raw.starts_with("PRE_")  ? AppErrorDomain::preflight
                                    : raw.starts_with("EDIT_") ? AppErrorDomain::editor
                                    : raw.starts_with("EXP_")  ? AppErrorDomain::export_
                                                               : AppErrorDomain::unknown;
    EXPECT_EQ(domain(code), expected) << raw;
    ++codesPerDomain[domain(code)];
  }
  EXPECT_EQ(codesPerDomain, (std::map<AppErrorDomain, int>{{AppErrorDomain::capture, 6},
                                                           {AppErrorDomain::preflight, 4},
                                                           {AppErrorDomain::editor, 2},
                                                           {AppErrorDomain::export_, 4},
                                                           {AppErrorDomain::unknown, 1}}));
  EXPECT_EQ(rawValue(AppErrorDomain::export_), "export");
}

TEST(AppErrorCodeTest, MessagesFollowTheirCodes) {
  const std::map<AppErrorCode, std::string_view> samples{
      {AppErrorCode::captureNoSourceSelected, "Choose a capture source before recording."},
      {AppErrorCode::captureFinalizeFailed, "Recording could not be finalized."},
      {AppErrorCode::preflightMicrophoneUnavailable,
       "Microphone capture is enabled, but no microphone input device is available."},
      {AppErrorCode::editorUnsupportedSchema, "This project schema version is not supported."},
      {AppErrorCode::exportCorruptedDuration, "The export output duration did not validate."},
      {AppErrorCode::unknown, "An unexpected error occurred."},
  };
  for (const auto& [code, message] : samples) EXPECT_EQ(userFacingMessage(code), message) << rawValue(code);
}

TEST(AppErrorCodeTest, CodeStringsReadExactlyAndCaseSensitively) {
  EXPECT_EQ(fromRaw<AppErrorCode>("CAP_FINALIZE_FAILED"), AppErrorCode::captureFinalizeFailed);
  EXPECT_EQ(fromRaw<AppErrorCode>("cap_finalize_failed"), std::nullopt);
  EXPECT_EQ(testing::decodeJson<AppErrorCode>(R"("EXP_WRITE_FAILED")"), AppErrorCode::exportWriteFailed);
  EXPECT_EQ(Json(AppErrorCode::preflightDisplayInvalid), "PRE_DISPLAY_INVALID");
  testing::expectDecodeFailures<AppErrorCode>({
      {R"("CAP_SOMETHING")", JsonDecodeErrorCase::dataCorrupted, ""},
      {"3", JsonDecodeErrorCase::typeMismatch, ""},
  });
  EXPECT_EQ(fromRaw<DiagnosticCategory>("export.cancel.requested"), DiagnosticCategory::exportCancelRequested);
  EXPECT_EQ(fromRaw<DiagnosticCategory>("export.cancelRequested"), std::nullopt);
}

TEST(AppErrorCodeTest, StructuredErrorDescribesItselfWithTheUserMessage) {
  StructuredAppError error(AppErrorCode::preflightDiskSpaceCritical, "Only 12 bytes left.", {{"project", "p"}});
  EXPECT_STREQ(error.what(), "Insufficient disk space to start recording.");
  error.code = AppErrorCode::captureTargetUnavailable;
  EXPECT_STREQ(error.what(), "The selected display or window is no longer available.");
  EXPECT_EQ(error.technicalMessage, "Only 12 bytes left.");
}

TEST(AppErrorCodeTest, StructuredErrorsCompareAndHashOverEveryField) {
  const StructuredAppError base(AppErrorCode::captureTargetUnavailable, "gone", {{"target", "display-1"}});
  StructuredAppError otherMessage = base;
  otherMessage.technicalMessage = "left";
  StructuredAppError otherMetadata = base;
  otherMetadata.metadata["target"] = "display-2";
  StructuredAppError otherCode = base;
  otherCode.code = AppErrorCode::unknown;
  EXPECT_EQ(base, StructuredAppError(base));
  EXPECT_EQ(std::hash<StructuredAppError>{}(base), std::hash<StructuredAppError>{}(StructuredAppError(base)));
  for (const auto& other : {otherMessage, otherMetadata, otherCode}) {
    EXPECT_NE(base, other);
    EXPECT_NE(std::hash<StructuredAppError>{}(base), std::hash<StructuredAppError>{}(other));
  }
}

}  // namespace app_error_code_test
}  // namespace zividadaz
