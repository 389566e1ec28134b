#pragma once

#include <filesystem>
#include <memory>

#include "engine/capture/coordinator/CaptureCoordinator.h"
#include "engine/capture/model/CaptureOptions.h"
#include "engine/session/EditorSession.h"
#include "engine/timeline/model/PremiumDefaults.h"

namespace zividadaz {

// The application's one road from a recording to the editor: starts a recording through the
// capture coordinator and, at stop, opens the written package as an editing session with the
// automatic zoom segments merged in. Holds nothing of its own beyond its collaborators; every
// failure reaches the caller unchanged, nothing is retried or rolled back. The caller does not
// overlap its calls (the coordinator's rules apply); any thread.
class PrimaryFlowController {
 public:
  PrimaryFlowController(std::shared_ptr<CaptureCoordinator> captureCoordinator, PremiumDefaults defaults = {});

  // `CaptureCoordinator::startRecording`, unchanged.
  void newRecording(const std::filesystem::path& projectURL, const CaptureOptions& options);

  // Stops the recording with the new-recording edits (`initialRecordingEdits`) and opens the
  // package with its automatic zooms (`openNewRecording`). A failure after the stop leaves the
  // package as the coordinator wrote it.
  EditorSession stopAndOpenEditor();

 private:
  std::shared_ptr<CaptureCoordinator> captureCoordinator_;
  PremiumDefaults defaults_;
};

}  // namespace zividadaz
