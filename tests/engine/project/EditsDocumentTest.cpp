#include "engine/project/EditsDocument.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/project/ProjectPackage.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace edits_document_test {

using testing::expectReadFailures;

TEST(EditsDocumentTest, MissingOrNullMembersReadAsTheDefaults) {
  for (const char* text : {"{}", R"({"timeline": null, "audioRouting": null, "exportSettings": null, "other": 1})"}) {
    SCOPED_TRACE(text);
    const EditsDocument document = ProjectPackage::decodeEdits(text);
    EXPECT_EQ(document.timeline, TimelineModel{});
    EXPECT_EQ(document.audioRouting.preferredRoles, (std::vector{AudioTrackRole::microphone, AudioTrackRole::system}));
    EXPECT_FALSE(document.audioRouting.normalizeBeforeMix);
    EXPECT_EQ(document.exportSettings.selectedAspect, std::nullopt);
  }
  EXPECT_EQ(ProjectPackage::decodeEdits(R"({"exportSettings": {}})").exportSettings.selectedAspect, std::nullopt);
}

TEST(EditsDocumentTest, WritesAllThreeMembersAndTheAspectOnlyWhenChosen) {
  const Json defaults = Json::parse(ProjectPackage::encodeDocument(EditsDocument{}));
  EXPECT_EQ(defaults.size(), 3u);
  EXPECT_TRUE(defaults.at("timeline").is_object());
  EXPECT_EQ(defaults.at("audioRouting"), Json::parse(R"({"normalizeBeforeMix": false,
      "preferredRoles": ["microphone", "system"]})"));
  EXPECT_EQ(defaults.at("exportSettings"), Json::object());

  EditsDocument chosen;
  chosen.exportSettings.selectedAspect = ExportAspectPreset::vertical9x16;
  EXPECT_EQ(Json::parse(ProjectPackage::encodeDocument(chosen)).at("exportSettings"),
            Json::parse(R"({"selectedAspect": "vertical9x16"})"));
}

TEST(EditsDocumentTest, ReadsBackWhatItWrites) {
  EditsDocument document;
  document.timeline.trimRange = ClipTimeRange::make({.startTime = 1.5, .endTime = 9});
  document.audioRouting = {{AudioTrackRole::camera, AudioTrackRole::system}, true};
  document.exportSettings.selectedAspect = ExportAspectPreset::square1x1;
  const EditsDocument readBack = ProjectPackage::decodeEdits(ProjectPackage::encodeDocument(document));
  EXPECT_EQ(readBack, document);
  EXPECT_EQ(std::hash<EditsDocument>{}(readBack), std::hash<EditsDocument>{}(document));
  EXPECT_NE(readBack, EditsDocument{});
}

TEST(EditsDocumentTest, AMemberThatFailsToReadFailsTheDocument) {
  const testing::DecodeFailureCase cases[] = {
      {"not json", JsonDecodeErrorCase::dataCorrupted, ""},
      {"[]", JsonDecodeErrorCase::typeMismatch, ""},
      {R"({"audioRouting": {"preferredRoles": ["system"]}})", JsonDecodeErrorCase::keyNotFound,
       "audioRouting.normalizeBeforeMix"},
      {R"({"audioRouting": {"normalizeBeforeMix": true}})", JsonDecodeErrorCase::keyNotFound,
       "audioRouting.preferredRoles"},
      {R"({"audioRouting": {"preferredRoles": ["speaker"], "normalizeBeforeMix": true}})",
       JsonDecodeErrorCase::dataCorrupted, "audioRouting.preferredRoles[0]"},
      {R"({"audioRouting": []})", JsonDecodeErrorCase::typeMismatch, "audioRouting"},
      {R"({"exportSettings": {"selectedAspect": "wide"}})", JsonDecodeErrorCase::dataCorrupted,
       "exportSettings.selectedAspect"},
      {R"({"exportSettings": "square1x1"})", JsonDecodeErrorCase::typeMismatch, "exportSettings"},
      {R"({"timeline": 3})", JsonDecodeErrorCase::typeMismatch, "timeline"},
      {R"({"timeline": {"trimRange": {"startTime": "soon", "endTime": 2}}})", JsonDecodeErrorCase::typeMismatch,
       "timeline.trimRange.startTime"},
  };
  expectReadFailures(cases, [](const char* text) { ProjectPackage::decodeEdits(text); });
}

TEST(EditsDocumentTest, ANonFiniteNumberCannotBeWritten) {
  EditsDocument document;
  document.timeline.trimRange = ClipTimeRange{0, std::numeric_limits<double>::infinity()};
  EXPECT_THROW(ProjectPackage::encodeDocument(document), JsonEncodeError);
}

}  // namespace edits_document_test
}  // namespace zividadaz
