#include "app/editor/preview/MediaPreviewPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace zividadaz::app {

void MediaPreviewPlayer::ClockAnchor::set(double seconds) {
  const std::lock_guard lock(mutex_);
  seconds_ = seconds;
  at_ = std::chrono::steady_clock::now();
}

double MediaPreviewPlayer::ClockAnchor::now() const {
  const std::lock_guard lock(mutex_);
  return seconds_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - at_).count();
}

MediaPreviewPlayer::MediaPreviewPlayer(std::shared_ptr<render::PreviewRenderer> renderer, double durationSeconds,
                                       PreviewAudioOutputOpening openAudioOutput)
    : renderer_(std::move(renderer)),
      durationSeconds_(std::isfinite(durationSeconds) && durationSeconds > 0 ? durationSeconds : 0),
      openAudioOutput_(std::move(openAudioOutput)) {}

MediaPreviewPlayer::~MediaPreviewPlayer() {
  // The device stops pulling before the feed it pulls from goes.
  stopSound();
  if (renderer_) renderer_->pause();
}

double MediaPreviewPlayer::endSeconds() const { return playbackEnd_.value_or(durationSeconds_); }

void MediaPreviewPlayer::play() {
  if (playing_) return;
  playing_ = true;
  anchor_->set(position_);
  startSound();
  if (renderer_) renderer_->play(position_, endSeconds(), [anchor = anchor_] { return anchor->now(); });
}

void MediaPreviewPlayer::pause() {
  if (!playing_) return;
  if (const std::optional<double> now = clock()) position_ = std::min(*now, endSeconds());
  playing_ = false;
  stopSound();
  if (renderer_) renderer_->pause();
}

void MediaPreviewPlayer::seek(double seconds) {
  if (!std::isfinite(seconds)) return;
  position_ = std::max(seconds, 0.0);
  anchor_->set(position_);
  if (!playing_) {
    if (renderer_) renderer_->show(position_);
    return;
  }
  // Playing on from the new place: the sound restarts there and the frames follow.
  stopSound();
  startSound();
  if (renderer_) renderer_->play(position_, endSeconds(), [anchor = anchor_] { return anchor->now(); });
}

void MediaPreviewPlayer::setPlaybackEnd(std::optional<double> seconds) {
  playbackEnd_ = seconds && std::isfinite(*seconds) ? seconds : std::nullopt;
}

std::optional<double> MediaPreviewPlayer::clock() const {
  if (!soundPlaying_) return std::nullopt;
  const double played = static_cast<double>(output_->playedFrames()) / kAudioFormat.sampleRate;
  const double seconds = soundClock_.read(played, std::chrono::steady_clock::now());
  anchor_->set(seconds);
  return seconds;
}

void MediaPreviewPlayer::setSound(std::optional<ExportAudioMix> mix, ClipTimeRange fadeRange) {
  if (mix_ == mix && fadeRange_ == fadeRange) return;
  mix_ = std::move(mix);
  fadeRange_ = fadeRange;
  if (!playing_) return;
  // The change is heard at once: the sound starts again where playback is.
  if (const std::optional<double> now = clock()) position_ = *now;
  stopSound();
  anchor_->set(position_);
  startSound();
}

bool MediaPreviewPlayer::startSound() {
  if (!mix_ || outputFailed_) return false;
  try {
    if (!output_ && openAudioOutput_) output_ = openAudioOutput_();
    if (!output_) {
      outputFailed_ = true;
      return false;
    }
    feed_ = std::make_unique<render::PreviewAudioFeed>(*mix_, position_, fadeRange_, kAudioFormat);
    output_->start(kAudioFormat.sampleRate, kAudioFormat.channels,
                   [feed = feed_.get()](float* interleaved, std::size_t frames) { return feed->pull(interleaved, frames); });
    soundPlaying_ = true;
    soundClock_.start(position_, std::chrono::steady_clock::now());
    return true;
  } catch (const std::exception& error) {
    failureLog_.log("startSound", error);
    feed_.reset();
    soundPlaying_ = false;
    return false;
  }
}

void MediaPreviewPlayer::stopSound() {
  if (output_) output_->stop();
  soundPlaying_ = false;
  feed_.reset();
}

}  // namespace zividadaz::app
