#include "engine/capture/coordinator/InitialRecordingEdits.h"

#include "engine/timeline/model/PremiumDefaults.h"

namespace zividadaz {

EditsDocument initialRecordingEdits() {
  EditsDocument edits;
  edits.timeline = PremiumDefaults::timelineModel();
  edits.audioRouting.preferredRoles = {AudioTrackRole::microphone, AudioTrackRole::system};
  edits.audioRouting.normalizeBeforeMix = false;
  edits.exportSettings.selectedAspect = std::nullopt;
  return edits;
}

}  // namespace zividadaz
