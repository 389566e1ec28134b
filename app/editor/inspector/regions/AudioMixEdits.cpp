#include "app/editor/inspector/regions/AudioMixEdits.h"

namespace zividadaz::app {

void AudioMixEdits::setRoleMuted(AudioTrackRole role, bool muted) {
  AudioTrackStyle style = road_.audioMix().style(role);
  if (style.muted == muted) return;
  style.muted = muted;
  road_.perform(
      "setRoleMuted", [&](EditorSession& session) { session.setAudioStyle(style, role); },
      EditorSessionModel::PreviewRebuild::keep);
}

}  // namespace zividadaz::app
