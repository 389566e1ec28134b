#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace zividadaz::app {

// The picture and sound of the preview: plays the screen movie on its own while the editor's
// model steps the planned overlays. Times are seconds of the movie. Owned and called on the main
// thread.
class PreviewPlayer {
 public:
  virtual ~PreviewPlayer() = default;

  virtual void play() = 0;
  // Also what the player does by itself at the movie's end and at the playback end.
  virtual void pause() = 0;
  // Exactly to `seconds`, no tolerance either way.
  virtual void seek(double seconds) = 0;
  // Where forward playback stops; none plays to the movie's end.
  virtual void setPlaybackEnd(std::optional<double> seconds) = 0;
  // Where playback is now by the player's own clock (its audio output's position); none while it
  // keeps no clock (no sound), and the editor then counts on the monotonic clock.
  virtual std::optional<double> clock() const = 0;

 protected:
  PreviewPlayer() = default;
  PreviewPlayer(const PreviewPlayer&) = default;
  PreviewPlayer& operator=(const PreviewPlayer&) = default;
};

// Opens a player for a movie file, paused at its start; throws when the movie cannot be played.
using PreviewPlayerOpening = std::function<std::unique_ptr<PreviewPlayer>(const std::filesystem::path& movie)>;

}  // namespace zividadaz::app
