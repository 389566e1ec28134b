#include "app/design/tooltip/TooltipReveal.h"

namespace zividadaz::app {

TooltipReveal::TooltipReveal(RevealTimer& timer, Listener listener) : timer_(timer), listener_(std::move(listener)) {}

TooltipReveal::~TooltipReveal() {
  cancelPending();
}

TooltipRevealState TooltipReveal::state() const {
  if (visible_) return TooltipRevealState::visible;
  return pending_ ? TooltipRevealState::pending : TooltipRevealState::hidden;
}

void TooltipReveal::cancelPending() {
  if (pending_) timer_.cancel();
  pending_ = false;
}

void TooltipReveal::hover(bool inside) {
  cancelPending();
  if (inside) {
    pending_ = true;
    timer_.start(kRevealDelay, [this] {
      pending_ = false;
      setVisible(true, TooltipTransition::reveal);
    });
  } else {
    setVisible(false, TooltipTransition::fadeOut);
  }
}

void TooltipReveal::remove() {
  cancelPending();
  setVisible(false, TooltipTransition::instant);
}

void TooltipReveal::revealNow() {
  cancelPending();
  setVisible(true, TooltipTransition::reveal);
}

void TooltipReveal::setVisible(bool visible, TooltipTransition transition) {
  if (visible == visible_) return;
  visible_ = visible;
  if (listener_) listener_(visible, transition);
}

}  // namespace zividadaz::app
