#include "tests/support/ExportSessions.h"

namespace zividadaz::testing {
namespace {

EditorSession openedSession(const std::filesystem::path& root, const ProjectManifest& manifest,
                            const TestClipOptions& clip, TimelineModel timeline, EventTimeline events) {
  std::filesystem::create_directories(root);
  writeTestClip(root / manifest.screenFileName, clip);
  return EditorSession(ProjectPackage(root, manifest), std::move(events), EditsDocument{std::move(timeline), {}, {}},
                       InspectorState{"Zoom"}, PreviewPerformanceProfile{});
}

}  // namespace

EditorSession recordedSession(const std::filesystem::path& root, const TestClipOptions& clip, TimelineModel timeline,
                              EventTimeline events, bool cursorExcluded) {
  ProjectManifest manifest;
  manifest.cursorExcluded = cursorExcluded;
  return openedSession(root, manifest, clip, std::move(timeline), std::move(events));
}

EditorSession recordedSession(const std::filesystem::path& root, const ProjectManifest& manifest,
                              const TestClipOptions& clip, TimelineModel timeline) {
  return openedSession(root, manifest, clip, std::move(timeline), {});
}

TimelineModel plainTimeline() {
  TimelineModel timeline;
  timeline.framingTrack.style.padding = 0;
  timeline.framingTrack.style.cornerRadius = 0;
  timeline.framingTrack.style.shadow.opacity = 0;
  timeline.watermarkTrack.style.enabled = false;
  timeline.cameraPiPTrack.style.enabled = false;
  return timeline;
}

}  // namespace zividadaz::testing
