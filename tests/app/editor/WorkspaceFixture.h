#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/workspace/PreparedEditorWorkspace.h"
#include "tests/fakes/FakeCapabilityService.h"
#include "tests/fakes/FakePreviewPlayer.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz::testing {

// One project opened in a workspace with scripted collaborators: a player that records what it
// is told, a probe that answers `media` (or throws `probeFailure`), and a monotonic clock the
// test moves by hand.
class WorkspaceFixture {
 public:
  WorkspaceFixture();

  // Writes `text` where the library file belongs, e.g. to make it unreadable.
  std::filesystem::path brandKitFile() const { return folder / "brand-kits.json"; }

  // Opens a session of these events and edits in a new workspace.
  std::unique_ptr<app::EditorWorkspaceModel> open(EventTimeline events = {}, EditsDocument edits = {});
  // What `open` builds its workspace from; callable on any thread.
  app::PreparedEditorWorkspace prepare(EventTimeline events = {}, EditsDocument edits = {});

  // Waits (running the event loop) until `done` holds; false after 30 s, a bound only a fault
  // reaches, not a busy machine.
  static bool waitUntil(const std::function<bool()>& done);
  // Runs the event loop for a while, for things that must not happen.
  static void runEventsFor(std::chrono::milliseconds duration);

  const std::filesystem::path& root() const { return root_; }

  TemporaryFolder folder;
  InspectorState inspector{"Zoom"};
  PreviewPerformanceProfile previewPerformance;
  bool cursorExcluded = true;  // the manifest's flag
  // The manifest's other recorded files (their files are the test's to write).
  std::vector<AudioTrackDescriptor> audioTracks;
  std::vector<CameraTrackDescriptor> cameraTracks;
  // The workspace's brand-kit library; its dates come from `brandKitDate`.
  std::shared_ptr<BrandKitStore> brandKitStore;
  std::function<BrandKitStore::Time()> brandKitDate = [] { return BrandKitStore::Time(std::chrono::seconds(1'700'000'000)); };
  bool withMovie = true;  // a "screen.mov" file exists, so a player is opened
  std::optional<TestClipOptions> movieClip;  // the file is this clip instead of a stand-in
  bool drawPreview = false;  // the model draws frames (the scripted player still plays)
  std::function<std::unique_ptr<render::PreviewAudioOutput>()> openAudioOutput;
  bool scriptedPlayer = true;  // off: the movie's own player, as the application has it
  double previewFPS = 30;
  std::shared_ptr<FakeCapabilityService> capability = std::make_shared<FakeCapabilityService>();
  std::shared_ptr<FakePreviewPlayerState> player = std::make_shared<FakePreviewPlayerState>();
  media::MediaSourceInfo media;
  std::optional<std::string> probeFailure;
  bool useRealProbe = false;  // probe the package's movie with the media layer instead
  std::shared_ptr<std::atomic<int>> probes = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::chrono::steady_clock::time_point> now =
      std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::seconds(1000));

 private:
  std::filesystem::path root_;
};

// Events whose last mouse event is at `lastMouse` seconds (and one before it at 0).
EventTimeline eventsUntil(double lastMouse);

// A video track of a stored size, shown upright.
media::VideoTrackInfo videoTrack(int width, int height);

// How many steps the workspace can undo, counted by undoing them all and redoing them again.
int undoSteps(app::EditorWorkspaceModel& model);

// An edits document whose timeline holds one zoom segment over [start, end].
EditsDocument editsWithZoom(double start, double end);

}  // namespace zividadaz::testing
