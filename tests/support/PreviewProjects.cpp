#include "tests/support/PreviewProjects.h"

#include "engine/support/ids/Uuid.h"
#include "tests/support/LongRecording.h"

namespace zividadaz::testing {

EditorSession previewSession(const std::filesystem::path& root, const PreviewProjectOptions& options,
                             TimelineModel timeline) {
  std::filesystem::create_directories(root);
  ProjectManifest manifest;
  manifest.cursorExcluded = options.cursorExcluded;
  if (options.writeMovies) writeTestClip(root / manifest.screenFileName, options.screen);
  if (options.camera) {
    if (options.writeMovies) writeTestClip(root / "camera.mov", *options.camera);
    manifest.cameraTracks = {CameraTrackDescriptor::make({.fileName = "camera.mov"})};
  }
  if (options.microphone) {
    if (options.writeMovies) writeTestClip(root / "mic_audio.m4a", *options.microphone);
    manifest.audioTracks.push_back({AudioTrackDescriptor::Kind::microphone, "mic_audio.m4a"});
  }
  return EditorSession(ProjectPackage(root, manifest), {}, EditsDocument{std::move(timeline), {}, {}},
                       InspectorState{"Zoom"}, PreviewPerformanceProfile{});
}

EditorSession everyEffectSession(const std::filesystem::path& root, const PreviewProjectOptions& options) {
  const double seconds = options.screen.durationSeconds;
  TimelineModel timeline = longRecordingTimeline(seconds);
  timeline.motionBlurStyle = MotionBlurStyle::make(0.5);
  timeline.typingTrack.style.enabled = true;
  timeline.watermarkTrack.style = WatermarkStyle::make({.enabled = true,
                                                        .kind = WatermarkKind::text,
                                                        .text = "Zividadaz",
                                                        .imagePath = std::nullopt,
                                                        .opacity = 0.8,
                                                        .widthFraction = 0.18,
                                                        .marginFraction = 0.035,
                                                        .shadowEnabled = true});
  timeline.cameraPiPTrack.style.enabled = options.camera.has_value();
  AnnotationRegion note;
  note.id = Uuid::parse("00000000-0000-4000-8000-0000000000a1").value();
  note.type = AnnotationType::text;
  note.content = "Look here";
  note.startTime = 0;
  note.endTime = seconds;
  note.position = {0.2, 0.7};
  note.size = {0.3, 0.12};
  timeline.annotationTrack.regions = {note};
  EditorSession session = previewSession(root, options, std::move(timeline));
  session.setEvents(longRecordingEvents(seconds));
  return session;
}

}  // namespace zividadaz::testing
