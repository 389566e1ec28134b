#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/preview/PreviewPlayer.h"

namespace zividadaz::testing {

// What a scripted preview player was told, shared with the test after the player is handed over.
struct FakePreviewPlayerState {
  std::filesystem::path movie;
  std::vector<std::string> calls;  // "play", "pause", "seek", "end"
  std::vector<double> seeks;
  std::optional<double> playbackEnd;
  bool playing = false;
  std::optional<double> clock;  // what `clock()` answers; the test moves it
};

class FakePreviewPlayer final : public app::PreviewPlayer {
 public:
  explicit FakePreviewPlayer(std::shared_ptr<FakePreviewPlayerState> state) : state_(std::move(state)) {}

  void play() override {
    state_->calls.push_back("play");
    state_->playing = true;
  }
  void pause() override {
    state_->calls.push_back("pause");
    state_->playing = false;
  }
  void seek(double seconds) override {
    state_->calls.push_back("seek");
    state_->seeks.push_back(seconds);
  }
  void setPlaybackEnd(std::optional<double> seconds) override {
    state_->calls.push_back("end");
    state_->playbackEnd = seconds;
  }
  std::optional<double> clock() const override { return state_->clock; }

 private:
  std::shared_ptr<FakePreviewPlayerState> state_;
};

}  // namespace zividadaz::testing
