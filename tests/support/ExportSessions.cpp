#include "tests/support/ExportSessions.h"

namespace zividadaz::testing {

EditorSession recordedSession(const std::filesystem::path& root, const TestClipOptions& clip, TimelineModel timeline,
                              EventTimeline events, bool cursorExcluded) {
  std::filesystem::create_directories(root);
  ProjectManifest manifest;
  manifest.cursorExcluded = cursorExcluded;
  writeTestClip(root / manifest.screenFileName, clip);
  return EditorSession(ProjectPackage(root, manifest), std::move(events), EditsDocument{std::move(timeline), {}, {}},
                       InspectorState{"Zoom"}, PreviewPerformanceProfile{});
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
