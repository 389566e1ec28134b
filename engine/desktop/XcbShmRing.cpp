#include "engine/desktop/XcbShmRing.h"

namespace zividadaz::desktop {

std::shared_ptr<XcbShmRing> XcbShmRing::create(xcb_connection_t* connection, std::size_t bytes) {
  std::shared_ptr<XcbShmRing> ring(new XcbShmRing(bytes));
  for (Slot& slot : ring->slots_) slot.segment = std::make_unique<XcbShmSegment>(connection, bytes);
  return ring;
}

XcbShmLoan XcbShmRing::lend() {
  for (std::size_t step = 0; step < kSegments; ++step) {
    Slot& slot = slots_[(next_ + step) % kSegments];
    // Acquire: the loan that ended wrote its last reference to `ring` before letting go.
    if (slot.onLoan.load(std::memory_order_acquire)) continue;
    next_ = (next_ + step + 1) % kSegments;
    slot.ring = shared_from_this();
    slot.onLoan.store(true, std::memory_order_relaxed);
    return XcbShmLoan(&slot);
  }
  return XcbShmLoan();
}

void XcbShmRing::detachFromServer() noexcept {
  for (Slot& slot : slots_) slot.segment->detachFromServer();
}

XcbShmLoan& XcbShmLoan::operator=(XcbShmLoan&& other) noexcept {
  if (this != &other) {
    end(slot_);
    slot_ = std::exchange(other.slot_, nullptr);
  }
  return *this;
}

std::uint8_t* XcbShmLoan::data() const noexcept { return slot_ != nullptr ? slot_->segment->data() : nullptr; }

std::size_t XcbShmLoan::size() const noexcept { return slot_ != nullptr ? slot_->segment->size() : 0; }

std::uint32_t XcbShmLoan::serverID() const noexcept { return slot_ != nullptr ? slot_->segment->serverID() : 0; }

void XcbShmLoan::end(XcbShmRing::Slot* slot) noexcept {
  if (slot == nullptr) return;
  // Taken out first: with the grabber gone, this may be the ring's last owner, and the ring (this
  // slot included) goes when `ring` does, after the slot is marked free.
  const std::shared_ptr<XcbShmRing> ring = std::move(slot->ring);
  slot->onLoan.store(false, std::memory_order_release);
}

}  // namespace zividadaz::desktop
