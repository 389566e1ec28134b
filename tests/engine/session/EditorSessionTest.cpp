#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonErrors.h"
#include "engine/session/EditorSession.h"
#include "engine/session/EditorSessionError.h"
#include "engine/timeline/model/ReframingEngine.h"
#include "tests/engine/timeline/tracks/VideoTrackFixtures.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace editor_session_test {

namespace fs = std::filesystem;

using testing::failureOf;
using testing::fixedId;
using testing::folderSnapshot;
using testing::makeClip;
using testing::mouseClick;
using testing::TemporaryFolder;
using testing::writePackage;
using testing::writeText;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

ZoomSegment zoom(std::uint8_t id, double start, double end, Vec2 focus = {0.5, 0.5}) {
  return ZoomSegment::make({.id = fixedId(id),
                            .startTime = start,
                            .endTime = end,
                            .focus = focus,
                            .scale = 2,
                            .enabled = true,
                            .mode = ZoomMode::auto_,
                            .transitionStyle = ZoomTransitionStyle::smooth});
}

// A session whose package is never touched: only `open` and `save` use the files.
EditorSession sessionWith(TimelineModel timeline, EventTimeline events = {}) {
  return EditorSession(ProjectPackage("/nonexistent/project", ProjectManifest{}), std::move(events),
                       EditsDocument{std::move(timeline), {}, {}}, InspectorState{"Crop"}, PreviewPerformanceProfile{});
}

// The session's whole history, seen through undo and redo on a copy: every document from the
// oldest reachable one to the newest redoable one, and the position of the current one.
struct History {
  std::vector<EditsDocument> documents;
  std::size_t current = 0;
  friend bool operator==(const History&, const History&) = default;
};

History fullHistory(const EditorSession& session) {
  EditorSession copy = session;
  History history;
  while (copy.undo()) ++history.current;
  history.documents.push_back(copy.edits);
  while (copy.redo()) history.documents.push_back(copy.edits);
  return history;
}

// Runs `edit`, which must throw, and checks that the session and its history are as before.
template <class Error>
Error expectRefusedEdit(EditorSession& session, const std::function<void(EditorSession&)>& edit) {
  const EditsDocument edits = session.edits;
  const History history = fullHistory(session);
  try {
    edit(session);
  } catch (const Error& error) {
    EXPECT_EQ(session.edits, edits);
    EXPECT_EQ(fullHistory(session), history);
    return error;
  }
  ADD_FAILURE() << "the edit did not fail";
  throw std::logic_error("no failure");
}

// --- opening and saving ---

TEST(EditorSessionTest, OpensAPackageWithTheEditingDefaults) {
  const TemporaryFolder folder;
  writePackage(folder.path(), 2);
  const ProjectPackage package = ProjectPackage::load(folder.path());

  const EditorSession session = EditorSession::open(package);

  EXPECT_EQ(session.inspector.selectedTrack, "Zoom");
  EXPECT_EQ(session.previewPerformance, (PreviewPerformanceProfile{true, true}));
  EXPECT_FALSE(session.canUndo());
  EXPECT_FALSE(session.canRedo());
  EXPECT_EQ(session.package().manifest(), package.manifest());
  EXPECT_EQ(session.package().rootURL(), folder.path());
  EXPECT_EQ(session.events(), package.loadEvents());
  ASSERT_EQ(session.events().mouseEvents.size(), 2u);
  EXPECT_EQ(session.edits.audioRouting.preferredRoles, std::vector{AudioTrackRole::system});
  EXPECT_EQ(session.edits.timeline, TimelineModel{});
}

TEST(EditorSessionTest, OpeningPassesOnThePackagesFailures) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* failure;
  };
  const Case cases[] = {
      {"schema 3, checked before any document is read",
       [](const fs::path& root) {
         writeText(root / "manifest.json", testing::packageManifestText(3));
         writeText(root / "events.json", "not json");
       },
       "Unsupported project schema version 3. Expected 2."},
      // The integrity check takes only the current schema; `ProjectPackage::load` upgrades first.
      {"schema 1", [](const fs::path& root) { writeText(root / "manifest.json", testing::packageManifestText(1)); },
       "Unsupported project schema version 1. Expected 2."},
      {"no events file", [](const fs::path& root) { fs::remove(root / "events.json"); },
       "Required project file is missing: events.json"},
      {"events not JSON", [](const fs::path& root) { writeText(root / "events.json", "{"); },
       "decode error dataCorrupted at "},
      {"broken timeline",
       [](const fs::path& root) { writeText(root / "edits.json", R"({"timeline": {"speedTrack": 3}})"); },
       "decode error typeMismatch at timeline.speedTrack"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TemporaryFolder folder;
    writePackage(folder.path(), 2);
    c.damage(folder.path());
    const ProjectPackage package(folder.path(),
                                 ProjectPackage::decodeManifest(readFile(folder.path() / "manifest.json")));
    EXPECT_EQ(failureOf([&] { EditorSession::open(package); }), c.failure);
  }
}

TEST(EditorSessionTest, SaveReplacesOnlyTheEditsDocumentAndKeepsTheHistory) {
  const TemporaryFolder folder;
  writePackage(folder.path(), 2);
  EditorSession session = EditorSession::open(ProjectPackage::load(folder.path()));
  session.setSelectedExportAspect(ExportAspectPreset::square1x1);
  session.mutateTimeline([](TimelineModel& t) { t.zoomTrack.add(zoom(1, 1, 2)); });
  auto expectedFiles = folderSnapshot(folder.path());
  const History history = fullHistory(session);

  session.save();

  EXPECT_EQ(fullHistory(session), history);
  expectedFiles["edits.json"] = ProjectPackage::encodeDocument(session.edits);
  EXPECT_EQ(folderSnapshot(folder.path()), expectedFiles);  // nothing else written, no temporary left
  const EditorSession reopened = EditorSession::open(ProjectPackage::load(folder.path()));
  EXPECT_EQ(reopened.edits, session.edits);
  EXPECT_FALSE(reopened.canUndo());
}

TEST(EditorSessionTest, AFailedSaveLeavesTheFileAndTheSessionAlone) {
  const TemporaryFolder folder;
  writePackage(folder.path(), 2);
  const ProjectPackage package = ProjectPackage::load(folder.path());
  {
    EditorSession session = EditorSession::open(package);
    session.edits.timeline.motionBlurStyle.intensity = kNaN;  // a direct write passes no check
    const auto files = folderSnapshot(folder.path());
    EXPECT_EQ(failureOf([&] { session.save(); }), "encode error");
    EXPECT_EQ(folderSnapshot(folder.path()), files);
  }
  {
    EditorSession session = EditorSession::open(package);
    session.mutateTimeline([](TimelineModel& t) { t.zoomTrack.add(zoom(1, 1, 2)); });
    fs::remove(folder.path() / "edits.json");
    fs::create_directory(folder.path() / "edits.json");  // a folder where the file must go
    const EditorSession before = session;
    EXPECT_EQ(failureOf([&] { session.save(); }), "file error");
    EXPECT_EQ(session.edits, before.edits);
    EXPECT_EQ(fullHistory(session), fullHistory(before));
    EXPECT_TRUE(fs::is_directory(folder.path() / "edits.json"));
  }
}

// --- history ---

TEST(EditorSessionTest, TheHistoryKeepsTheNewestHundredSteps) {
  EditorSession session = sessionWith({});
  for (int i = 1; i <= 101; ++i) {
    session.mutateTimeline([i](TimelineModel& t) { t.motionBlurStyle.intensity = i / 1000.0; });
  }
  const History history = fullHistory(session);
  ASSERT_EQ(history.documents.size(), 101u);  // 100 steps back from the current document
  EXPECT_EQ(history.documents.front().timeline.motionBlurStyle.intensity, 0.001);  // not the opening state
  EXPECT_EQ(history.current, 100u);
}

TEST(EditorSessionTest, UndoAndRedoStepBetweenWholeDocuments) {
  EditorSession session = sessionWith({});
  const EditsDocument opening = session.edits;
  EXPECT_FALSE(session.undo());
  EXPECT_FALSE(session.redo());
  EXPECT_EQ(session.edits, opening);

  session.setSelectedExportAspect(ExportAspectPreset::vertical9x16);
  session.setAudioStyle(AudioTrackStyle::make({.gainDB = 6,
                                               .muted = false,
                                               .fadeInSeconds = 0,
                                               .fadeOutSeconds = 0,
                                               .noiseReductionLevel = NoiseReductionLevel::off}),
                        AudioTrackRole::system);
  const EditsDocument latest = session.edits;
  EXPECT_TRUE(session.canUndo());

  EXPECT_TRUE(session.undo());
  EXPECT_EQ(session.edits.exportSettings.selectedAspect, ExportAspectPreset::vertical9x16);
  EXPECT_TRUE(session.edits.timeline.audioMix.trackStyles.empty());
  EXPECT_TRUE(session.undo());
  EXPECT_EQ(session.edits, opening);
  EXPECT_FALSE(session.undo());
  EXPECT_TRUE(session.canRedo());
  EXPECT_TRUE(session.redo());
  EXPECT_TRUE(session.redo());
  EXPECT_EQ(session.edits, latest);
  EXPECT_FALSE(session.redo());
}

TEST(EditorSessionTest, OnlyAnEditThatChangesTheDocumentEmptiesTheRedoStack) {
  EditorSession session = sessionWith({});
  session.mutateTimeline([](TimelineModel& t) { t.zoomTrack.add(zoom(1, 1, 2)); });
  session.mutateTimeline([](TimelineModel& t) { t.zoomTrack.add(zoom(2, 3, 4)); });
  ASSERT_TRUE(session.undo());

  const History history = fullHistory(session);
  session.setZoomMode(fixedId(1), ZoomMode::auto_);   // already auto
  session.setZoomMode(fixedId(9), ZoomMode::manual);  // no such segment
  session.disableZoomSegment(fixedId(9));
  session.deleteZoomSegment(fixedId(9));
  session.setSelectedExportAspect(std::nullopt);  // absent equals absent
  session.mutateTimeline([](TimelineModel&) {});
  EXPECT_EQ(fullHistory(session), history);
  EXPECT_TRUE(session.canRedo());

  session.setZoomMode(fixedId(1), ZoomMode::manual);
  EXPECT_FALSE(session.canRedo());
  EXPECT_TRUE(session.undo());
  EXPECT_EQ(session.edits.timeline.zoomTrack.segments, std::vector{zoom(1, 1, 2)});
}

TEST(EditorSessionTest, DirectWritesRecordNoStep) {
  EditorSession session = sessionWith({});
  session.setSelectedExportAspect(ExportAspectPreset::square1x1);
  ASSERT_TRUE(session.undo());
  const bool couldUndo = session.canUndo();

  session.edits.timeline.motionBlurStyle.intensity = 0.5;
  session.setEvents(EventTimeline::make({mouseClick(1, 0)}, {}, {}));
  session.inspector.selectedTrack = "Audio";
  session.previewPerformance.halfResolution = false;

  EXPECT_EQ(session.canUndo(), couldUndo);
  EXPECT_TRUE(session.canRedo());
  // Undo and redo carry only the edits document.
  ASSERT_TRUE(session.redo());
  EXPECT_EQ(session.inspector.selectedTrack, "Audio");
  EXPECT_EQ(session.events().mouseEvents.size(), 1u);
  EXPECT_EQ(session.edits.timeline.motionBlurStyle.intensity, MotionBlurStyle::defaultStyle().intensity);
}

// --- edit operations ---

TEST(EditorSessionTest, ZoomSegmentEditsFindSegmentsById) {
  ZoomSegment twin = zoom(1, 5, 6);
  TimelineModel timeline;
  timeline.zoomTrack.segments = {zoom(1, 1, 2), zoom(2, 3, 4), twin};
  EditorSession session = sessionWith(timeline);

  session.setZoomMode(fixedId(1), ZoomMode::manual);
  session.disableZoomSegment(fixedId(1));
  EXPECT_EQ(session.edits.timeline.zoomTrack.segments[0].mode, ZoomMode::manual);
  EXPECT_FALSE(session.edits.timeline.zoomTrack.segments[0].enabled);
  EXPECT_EQ(session.edits.timeline.zoomTrack.segments[2], twin);

  session.deleteZoomSegment(fixedId(1));
  EXPECT_EQ(session.edits.timeline.zoomTrack.segments, std::vector{zoom(2, 3, 4)});
  EXPECT_EQ(fullHistory(session).documents.size(), 4u);  // one step each
}

TimelineModel timelineWithClips() {
  TimelineModel timeline;
  // Deleting clip 2 with ripple would move clip 3 onto clip 4 on lane 1.
  timeline.videoTrack = VideoTrack::make(
      {makeClip(1, 0, {0, 2}), makeClip(2, 0, {2, 5}), makeClip(3, 1, {6, 8}), makeClip(4, 1, {1, 4})}, {});
  return timeline;
}

TEST(EditorSessionTest, VideoTrackEditsRecordOneStep) {
  EditorSession session = sessionWith(timelineWithClips());
  session.splitVideoClip(fixedId(1), 1, 4);
  EXPECT_EQ(session.edits.timeline.videoTrack.clips.size(), 5u);
  session.trimVideoClipOut(fixedId(3), 7, 4);
  EXPECT_EQ(session.edits.timeline.videoTrack.clips.back().timelineRange.endTime, 7);
  EXPECT_EQ(fullHistory(session).documents.size(), 3u);
  ASSERT_TRUE(session.undo());
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(session.edits.timeline, timelineWithClips());
}

TEST(EditorSessionTest, TakeEditsRecordOneStepEach) {
  TimelineModel timeline;
  const ClipTake original{fixedId(20), "screen", {0, 4}, "Take 1"};
  const ClipTake retake{fixedId(21), "retake", {10, 14}, "Take 2"};
  timeline.videoTrack = VideoTrack::make({makeClip(1, 0, {0, 4}, {0, 4}, fixedId(30))},
                                         {{fixedId(30), fixedId(1), {original, retake}, original.id, std::nullopt}});
  EditorSession session = sessionWith(timeline);
  session.previewTake(fixedId(30), retake.id);
  session.revertPreviewTake(fixedId(30));
  session.previewTake(fixedId(30), retake.id);
  session.commitPreviewTake(fixedId(30));
  EXPECT_EQ(session.edits.timeline.videoTrack.clips[0].sourceID, "retake");
  EXPECT_EQ(session.edits.timeline.videoTrack.takeGroups[0].committedTakeID, retake.id);
  EXPECT_EQ(fullHistory(session).documents.size(), 5u);
}

TEST(EditorSessionTest, AFailedVideoTrackEditChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(EditorSession&)> edit;
    VideoTrackEditError error;
  };
  const Case cases[] = {
      {"clip not found", [](EditorSession& s) { s.splitVideoClip(fixedId(9), 1, 4); },
       VideoTrackEditError::clipNotFound()},
      {"split at the clip's edge", [](EditorSession& s) { s.splitVideoClip(fixedId(1), 2, 4); },
       VideoTrackEditError::splitTimeOutOfRange()},
      {"overlap after ripple delete", [](EditorSession& s) { s.rippleDeleteVideoClip(fixedId(2), 4); },
       VideoTrackEditError::overlapDetected(1)},
      {"take group not found", [](EditorSession& s) { s.previewTake(fixedId(9), fixedId(8)); },
       VideoTrackEditError::takeGroupNotFound()},
      {"commit without group", [](EditorSession& s) { s.commitPreviewTake(fixedId(9)); },
       VideoTrackEditError::takeGroupNotFound()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorSession session = sessionWith(timelineWithClips());
    session.mutateTimeline([](TimelineModel& t) { t.motionBlurStyle.intensity = 0.3; });
    ASSERT_TRUE(session.undo());  // a redo entry that a failed edit must keep
    EXPECT_EQ(expectRefusedEdit<VideoTrackEditError>(session, c.edit), c.error);
  }
}

// What a clip edit did: its error, or the clips it left (identifiers aside, since a split makes a
// random one) and whether it recorded a step.
struct ClipEditOutcome {
  std::optional<VideoTrackEditError> error;
  std::vector<std::tuple<std::int64_t, ClipTimeRange, ClipTimeRange>> clips;
  bool recordedStep = false;
};

ClipEditOutcome clipEditOutcome(const std::function<void(EditorSession&)>& edit) {
  TimelineModel timeline;
  timeline.videoTrack = VideoTrack::make({makeClip(1, 0, {2, 5}, {10, 13}), makeClip(2, 0, {6, 8})}, {});
  EditorSession session = sessionWith(timeline);
  ClipEditOutcome outcome;
  try {
    edit(session);
  } catch (const VideoTrackEditError& error) {
    outcome.error = error;
  }
  for (const TimelineClip& clip : session.edits.timeline.videoTrack.clips) {
    outcome.clips.emplace_back(clip.lane, clip.timelineRange, clip.sourceRange);
  }
  outcome.recordedStep = session.canUndo();
  return outcome;
}

TEST(EditorSessionTest, NonFiniteClipTimesAndRatesAreSnappedNotRefused) {
  // The track's snapping counts a time that is not finite as 0 and a rate that is not finite as
  // 60 frames per second (a 1/60 s step); the session passes both on as they are.
  using ClipEdit = void (*)(EditorSession&, double time, double fps);
  const std::pair<const char*, ClipEdit> operations[] = {
      {"split", [](EditorSession& s, double time, double fps) { s.splitVideoClip(fixedId(1), time, fps); }},
      {"trim in", [](EditorSession& s, double time, double fps) { s.trimVideoClipIn(fixedId(1), time, fps); }},
      {"trim out", [](EditorSession& s, double time, double fps) { s.trimVideoClipOut(fixedId(1), time, fps); }},
      {"ripple delete", [](EditorSession& s, double, double fps) { s.rippleDeleteVideoClip(fixedId(1), fps); }},
  };
  struct Arguments {
    double time;
    double fps;
  };
  for (const double bad : {kNaN, kInf, -kInf}) {
    const std::pair<Arguments, Arguments> rows[] = {
        {{bad, 4}, {0, 4}}, {{3.5, bad}, {3.5, 60}}, {{4.1, bad}, {4.1, 60}}, {{bad, bad}, {0, 60}}};
    for (const auto& [name, operation] : operations) {
      for (const auto& [given, meant] : rows) {
        SCOPED_TRACE(::testing::Message() << name << " at " << given.time << " s, " << given.fps << " fps");
        const ClipEditOutcome outcome = clipEditOutcome([&](EditorSession& s) { operation(s, given.time, given.fps); });
        const ClipEditOutcome expected =
            clipEditOutcome([&](EditorSession& s) { operation(s, meant.time, meant.fps); });
        EXPECT_EQ(outcome.error, expected.error);
        EXPECT_EQ(outcome.clips, expected.clips);
        EXPECT_EQ(outcome.recordedStep, expected.recordedStep);
      }
    }
  }
  // Not vacuous: with the 1/60 s step a split inside the clip succeeds, and a trim out to "0"
  // stops one 4-frames-per-second step after the start.
  const ClipEditOutcome split = clipEditOutcome([](EditorSession& s) { s.splitVideoClip(fixedId(1), 3.5, kNaN); });
  EXPECT_EQ(split.error, std::nullopt);
  EXPECT_EQ(split.clips.size(), 3u);
  const ClipEditOutcome trimmed = clipEditOutcome([](EditorSession& s) { s.trimVideoClipOut(fixedId(1), kInf, 4); });
  ASSERT_EQ(trimmed.clips.size(), 2u);
  EXPECT_EQ(std::get<1>(trimmed.clips[0]), (ClipTimeRange{2, 2.25}));
  EXPECT_EQ(std::get<2>(trimmed.clips[0]), (ClipTimeRange{10, 10.25}));
}

TEST(EditorSessionTest, NonFiniteNumbersFromCallersAreRefused) {
  struct Case {
    const char* name;
    std::function<void(EditorSession&)> edit;
    EditorSessionErrorCase errorCase;
    const char* message;
  };
  const Case cases[] = {
      {"audio gain",
       [](EditorSession& s) {
         s.setAudioStyle({kNaN, false, 0, 0, NoiseReductionLevel::off}, AudioTrackRole::system);
       },
       EditorSessionErrorCase::nonFiniteInput, "Edit refused: the audio gain is not a finite number."},
      {"auto-zoom scale",
       [](EditorSession& s) {
         s.applyAutoZoom(AutoZoomGenerator{}, {1, 0.25, 1, kInf}, AutoZoomApplyStrategy::replaceTrack, kInf);
       },
       EditorSessionErrorCase::nonFiniteInput, "Edit refused: the zoom scale is not a finite number."},
      {"timeline value",
       [](EditorSession& s) { s.mutateTimeline([](TimelineModel& t) { t.zoomTrack.segments[0].scale = kNaN; }); },
       EditorSessionErrorCase::nonFiniteTimeline,
       "Edit refused: the timeline would hold a number that is not finite at zoomTrack.segments[0].scale."},
      {"timeline region",
       [](EditorSession& s) {
         s.mutateTimeline([](TimelineModel& t) {
           t.motionBlurStyle.intensity = 0.2;  // a valid change in the same edit is undone too
           t.extraAudioTrack.regions.push_back({fixedId(7), 0, kInf, "a.m4a", 1});
         });
       },
       EditorSessionErrorCase::nonFiniteTimeline,
       "Edit refused: the timeline would hold a number that is not finite at extraAudioTrack.regions[0].endTime."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimelineModel timeline = timelineWithClips();
    timeline.zoomTrack.segments = {zoom(1, 1, 2)};
    EditorSession session = sessionWith(timeline, EventTimeline::make({mouseClick(1, 0)}, {}, {}));
    session.setSelectedExportAspect(ExportAspectPreset::square1x1);
    const EditorSessionError error = expectRefusedEdit<EditorSessionError>(session, c.edit);
    EXPECT_EQ(error.errorCase(), c.errorCase);
    EXPECT_STREQ(error.what(), c.message);
  }
}

TEST(EditorSessionTest, AThrowingTimelineFunctionLeavesTheDocumentAsItWas) {
  EditorSession session = sessionWith(timelineWithClips());
  expectRefusedEdit<std::runtime_error>(session, [](EditorSession& s) {
    s.mutateTimeline([](TimelineModel& t) {
      t.zoomTrack.add(zoom(1, 1, 2));
      throw std::runtime_error("caller failed");
    });
  });
  EXPECT_FALSE(session.canUndo());
}

TEST(EditorSessionTest, ANonFiniteNumberAlreadyThereDoesNotBlockOtherEdits) {
  EditorSession session = sessionWith({});
  session.edits.timeline.motionBlurStyle.intensity = kNaN;  // direct write, no check
  session.setSelectedExportAspect(ExportAspectPreset::horizontal4x3);
  EXPECT_EQ(session.edits.exportSettings.selectedAspect, ExportAspectPreset::horizontal4x3);
  session.mutateTimeline([](TimelineModel& t) { t.motionBlurStyle.intensity = 0.1; });
  EXPECT_EQ(session.edits.timeline.motionBlurStyle.intensity, 0.1);
}

TEST(EditorSessionTest, AudioStyleAndExportAspectAreStoredAsGiven) {
  EditorSession session = sessionWith({});
  const AudioTrackStyle loud{30, true, 0, 12, NoiseReductionLevel::high};  // beyond the clamps, stored as given
  session.setAudioStyle(loud, AudioTrackRole::microphone);
  session.setAudioStyle(loud, AudioTrackRole::microphone);
  EXPECT_EQ(session.edits.timeline.audioMix.style(AudioTrackRole::microphone), loud);
  session.setSelectedExportAspect(ExportAspectPreset::vertical3x4);
  session.setSelectedExportAspect(std::nullopt);
  EXPECT_FALSE(session.edits.exportSettings.selectedAspect.has_value());
  EXPECT_EQ(fullHistory(session).documents.size(), 4u);
}

// --- automatic zoom ---

TEST(EditorSessionTest, DuplicateZoomsAreCloseInTimeAndPlace) {
  struct Case {
    const char* name;
    ZoomSegment existing;
    ZoomSegment generated;
    bool duplicate;
  };
  const Case cases[] = {
      {"same", zoom(1, 1, 2), zoom(2, 1, 2), true},
      {"centres 0.5 s apart", zoom(1, 0, 0.2), zoom(2, 0.5, 0.7), true},
      {"centres 0.6 s apart, no overlap", zoom(1, 0, 0.5), zoom(2, 0.6, 1.1), false},
      {"centres 0.6 s apart, overlap over half", zoom(1, 0, 2, {0.5, 0.5}), zoom(2, 0.6, 2.6, {0.6, 0.5}), true},
      {"focus 0.13 apart", zoom(1, 1, 2, {0.5, 0.5}), zoom(2, 1, 2, {0.5, 0.63}), false},
      {"focus on the edge is normalised", zoom(1, 1, 2, {1, 1}), zoom(2, 1, 2, {0.95, 0.95}), true},
      {"one normalised, one in pixels", zoom(1, 1, 2, {400, 300}), zoom(2, 1, 2, {0.5, 0.5}), false},
      {"just outside 0..1 counts as pixels", zoom(1, 1, 2, {1.0001, 0.5}), zoom(2, 1, 2, {0.99, 0.5}), false},
      {"pixels 80 apart", zoom(1, 1, 2, {400, 300}), zoom(2, 1, 2, {448, 364}), true},
      {"pixels 81 apart", zoom(1, 1, 2, {400, 300}), zoom(2, 1, 2, {481, 300}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EditorSession::isDuplicateZoom(c.existing, c.generated), c.duplicate);
  }
}

std::vector<std::pair<double, double>> zoomTimes(const EditorSession& session) {
  std::vector<std::pair<double, double>> times;
  for (const ZoomSegment& s : session.edits.timeline.zoomTrack.segments) times.emplace_back(s.startTime, s.endTime);
  return times;
}

TEST(EditorSessionTest, MergingAutoZoomAddsOnlyWhatIsNew) {
  // Clicks at 2 s and 6 s give (1.75, 3) and (5.75, 7).
  const EventTimeline clicks = EventTimeline::make({mouseClick(2, 0, 0.3, 0.3), mouseClick(6, 0, 0.7, 0.7)}, {}, {});
  TimelineModel timeline;
  ZoomSegment manual = zoom(1, 1.75, 3, {0.3, 0.3});
  manual.mode = ZoomMode::manual;
  manual.enabled = false;
  const ZoomSegment inPixels = zoom(2, 5.75, 7, {700, 700});
  timeline.zoomTrack.segments = {inPixels, manual};  // stored out of order
  EditorSession session = sessionWith(timeline, clicks);

  session.addAutomaticZooms(kInf);
  // The disabled manual segment blocks its duplicate; the pixel-focus one does not.
  EXPECT_EQ(zoomTimes(session), (std::vector<std::pair<double, double>>{{1.75, 3}, {5.75, 7}, {5.75, 7}}));
  EXPECT_EQ(session.edits.timeline.zoomTrack.segments[0], manual);
  EXPECT_EQ(session.edits.timeline.zoomTrack.segments[1], inPixels);
  EXPECT_EQ(session.edits.timeline.zoomTrack.segments[2].scale, 1.9);

  const History history = fullHistory(session);
  session.addAutomaticZooms(kInf);
  EXPECT_EQ(fullHistory(session), history);  // nothing new, no step
  EXPECT_EQ(history.documents.size(), 2u);
}

TEST(EditorSessionTest, GeneratedDuplicatesOfEachOtherEnterOnce) {
  // With a 0.05 s window, clicks 0.1 s apart make two clusters of nearly the same zoom.
  const EventTimeline clicks = EventTimeline::make({mouseClick(2, 0), mouseClick(2.1, 0)}, {}, {});
  EditorSession session = sessionWith({}, clicks);
  session.applyAutoZoom(AutoZoomGenerator{}, {0.05, 1, 1, 2}, AutoZoomApplyStrategy::mergeNonDestructive, kInf);
  EXPECT_EQ(zoomTimes(session), (std::vector<std::pair<double, double>>{{1, 3}}));
}

TEST(EditorSessionTest, ReplacingWithoutClicksEmptiesTheTrackAsOneStep) {
  const EventTimeline noClicks = EventTimeline::make({testing::mouseMove(1)}, {}, {});
  EditorSession session = sessionWith({}, noClicks);
  session.applyAutoZoom(AutoZoomGenerator{}, AutoZoomConfig{}, AutoZoomApplyStrategy::replaceTrack, kInf);
  EXPECT_FALSE(session.canUndo());  // empty before and after

  session.mutateTimeline([](TimelineModel& t) { t.zoomTrack.segments = {zoom(1, 1, 2), zoom(2, 4, 5)}; });
  session.applyAutoZoom(AutoZoomGenerator{}, AutoZoomConfig{}, AutoZoomApplyStrategy::replaceTrack, kInf);
  EXPECT_TRUE(session.edits.timeline.zoomTrack.segments.empty());
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(session.edits.timeline.zoomTrack.segments.size(), 2u);

  session.setEvents(EventTimeline::make({mouseClick(3, 0)}, {}, {}));
  session.applyAutoZoom(AutoZoomGenerator{}, AutoZoomConfig{}, AutoZoomApplyStrategy::replaceTrack, kInf);
  EXPECT_EQ(zoomTimes(session), (std::vector<std::pair<double, double>>{{2.75, 4}}));
}

TEST(EditorSessionTest, AutomaticZoomsEndByTheMoviesEnd) {
  // A click 0.7 s before the end of an 11.93 s movie, and one after the movie's last picture.
  const EventTimeline clicks = EventTimeline::make({mouseClick(11.23, 0), mouseClick(13, 0)}, {}, {});
  EditorSession session = sessionWith({}, clicks);
  session.addAutomaticZooms(11.93);
  const auto times = zoomTimes(session);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0].first, 10.98, 1e-9);
  EXPECT_EQ(times[0].second, 11.93);
}

// --- reframing ---

TEST(EditorSessionTest, ReframingWorksOnACopy) {
  TimelineModel timeline;
  timeline.zoomTrack.segments = {zoom(1, 1, 2, {0.05, 0.5}), zoom(2, 3, 4, {0.9, 0.1})};
  timeline.motionBlurStyle.intensity = 0.4;
  EditorSession session = sessionWith(timeline);
  session.setSelectedExportAspect(ExportAspectPreset::vertical9x16);
  const EditorSession before = session;

  const TimelineModel reframed = session.prepareReframedTimeline({1920, 1080}, ExportAspectPreset::vertical9x16);

  TimelineModel expected = timeline;
  expected.zoomTrack = ReframingEngine{}.reframedTrack(timeline.zoomTrack, {1920, 1080}, AspectPreset::vertical9x16);
  EXPECT_EQ(reframed, expected);
  EXPECT_NE(reframed.zoomTrack, timeline.zoomTrack);
  EXPECT_EQ(session.edits, before.edits);
  EXPECT_EQ(fullHistory(session), fullHistory(before));
}

}  // namespace editor_session_test
}  // namespace zividadaz
