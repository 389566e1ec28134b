#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "app/editor/preview/PreviewPlaybackClock.h"
#include "app/editor/preview/PreviewPlayer.h"
#include "engine/media/AudioFormat.h"
#include "engine/render/audio/ExportAudioMix.h"
#include "engine/render/audio/PreviewAudioFeed.h"
#include "engine/render/audio/PreviewAudioOutput.h"
#include "engine/render/compositor/PreviewRenderer.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/timeline/tracks/ClipTimeRange.h"

namespace zividadaz::app {

// Opens the preview's sound device; none, or a null result, plays without sound.
using PreviewAudioOutputOpening = std::function<std::unique_ptr<render::PreviewAudioOutput>()>;

// Plays the screen movie in the preview: the picture through the workspace's `PreviewRenderer`,
// the sound (the export's mix at the playhead) through a `PreviewAudioOutput`, whose played
// samples drive the playback clock once the device reports them (`PreviewPlaybackClock`). Without sound the player keeps no clock and the editor counts
// on the monotonic one. No engine of its own: the editor's model keeps feeding the renderer its
// edits and the player its sound.
//
// Owned and called on the main thread. The renderer's `present` thread reads the clock through a
// shared anchor (the last position the main thread saw and when), moved on by the monotonic
// clock, so the sound device is asked only on the main thread.
class MediaPreviewPlayer final : public PreviewPlayer {
 public:
  // `durationSeconds` is the movie's (where playback ends without a trim).
  MediaPreviewPlayer(std::shared_ptr<render::PreviewRenderer> renderer, double durationSeconds,
                     PreviewAudioOutputOpening openAudioOutput);
  MediaPreviewPlayer(const MediaPreviewPlayer&) = delete;
  MediaPreviewPlayer& operator=(const MediaPreviewPlayer&) = delete;
  ~MediaPreviewPlayer() override;

  void play() override;
  void pause() override;
  void seek(double seconds) override;
  void setPlaybackEnd(std::optional<double> seconds) override;
  std::optional<double> clock() const override;

  // What plays as sound from the next start on (at once when playing and it changed): the mix over
  // the whole recording at 1×, faded at the ends of `fadeRange`. None: silence, no clock.
  void setSound(std::optional<ExportAudioMix> mix, ClipTimeRange fadeRange);

  bool isPlaying() const noexcept { return playing_; }

  static constexpr media::AudioFormat kAudioFormat{48000, 2};

 private:
  // Where playback was at a monotonic instant; read by the renderer's thread.
  class ClockAnchor {
   public:
    void set(double seconds);
    double now() const;

   private:
    mutable std::mutex mutex_;
    double seconds_ = 0;
    std::chrono::steady_clock::time_point at_ = std::chrono::steady_clock::now();
  };

  // Starts sound at `position_`; false when there is none to play or no device.
  bool startSound();
  void stopSound();
  double endSeconds() const;

  std::shared_ptr<render::PreviewRenderer> renderer_;
  double durationSeconds_ = 0;
  PreviewAudioOutputOpening openAudioOutput_;
  std::unique_ptr<render::PreviewAudioOutput> output_;  // opened on the first play with sound
  bool outputFailed_ = false;
  std::optional<ExportAudioMix> mix_;
  ClipTimeRange fadeRange_;
  std::unique_ptr<render::PreviewAudioFeed> feed_;  // pulled by the device while it plays
  bool soundPlaying_ = false;
  // Read from the const `clock()`: reading moves it on.
  mutable PreviewPlaybackClock soundClock_;
  bool playing_ = false;
  double position_ = 0;  // where playback starts or stands
  std::optional<double> playbackEnd_;
  std::shared_ptr<ClockAnchor> anchor_ = std::make_shared<ClockAnchor>();
  RecoverableFailureLog failureLog_{"ZividadazApp", "MediaPreviewPlayer"};
};

}  // namespace zividadaz::app
