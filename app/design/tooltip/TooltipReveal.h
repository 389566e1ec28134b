#pragma once

#include <chrono>
#include <functional>

namespace zividadaz::app {

// Runs one deferred action at a time; starting again replaces the pending one. The real one is a
// single-shot Qt timer on the main thread; tests script a fake.
class RevealTimer {
 public:
  virtual ~RevealTimer() = default;
  virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
  virtual void cancel() = 0;
};

enum class TooltipRevealState { hidden, pending, visible };

// How the last change of visibility is to be shown.
enum class TooltipTransition {
  reveal,  // appearing: a spring with scale, or a 0.12 s fade under reduced motion
  fadeOut,  // hover-out: a 0.1 s fade
  instant,  // the control left: gone at once
};

// When a control's bubble shows: 0.18 s after the last hover-in, hidden on hover-out, and hidden
// at once when the control leaves. Every hover cancels the reveal pending before it. Main thread.
class TooltipReveal {
 public:
  static constexpr std::chrono::milliseconds kRevealDelay{180};

  using Listener = std::function<void(bool visible, TooltipTransition transition)>;

  // `listener` hears every change of visibility.
  TooltipReveal(RevealTimer& timer, Listener listener);
  ~TooltipReveal();
  TooltipReveal(const TooltipReveal&) = delete;
  TooltipReveal& operator=(const TooltipReveal&) = delete;

  void hover(bool inside);
  void remove();
  // Shows the bubble now, without the delay.
  void revealNow();

  TooltipRevealState state() const;
  bool visible() const { return visible_; }

 private:
  void cancelPending();
  void setVisible(bool visible, TooltipTransition transition);

  RevealTimer& timer_;
  Listener listener_;
  bool visible_ = false;
  bool pending_ = false;
};

}  // namespace zividadaz::app
