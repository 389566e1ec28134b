#pragma once

#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::desktop {

class XcbShmLoan;

// The MIT-SHM segments a grabber takes turns writing into (six of them: the stream's queue of
// four, the picture being converted and the next grab), so that the next grab never overwrites a
// picture still on its way. A segment on loan is skipped; with all
// of them out, `lend` refuses rather than waits.
//
// Shared by the grabber and the loans: the grabber detaches the segments from the X server before
// its connection closes (`detachFromServer`), and each segment stays mapped here until the last
// loan that holds it has ended. `lend` and `detachFromServer` belong to the grabber's thread;
// loans end on any thread.
class XcbShmRing : public std::enable_shared_from_this<XcbShmRing> {
 public:
  static constexpr std::size_t kSegments = 6;

  // `kSegments` segments of `bytes` each, attached on `connection`. Throws `XcbError`.
  static std::shared_ptr<XcbShmRing> create(xcb_connection_t* connection, std::size_t bytes);
  XcbShmRing(const XcbShmRing&) = delete;
  XcbShmRing& operator=(const XcbShmRing&) = delete;

  // A segment no loan holds, the free ones taken in turn; an empty loan when all are out.
  XcbShmLoan lend();
  void detachFromServer() noexcept;
  std::size_t segmentBytes() const noexcept { return bytes_; }

 private:
  struct Slot {
    std::unique_ptr<XcbShmSegment> segment;
    std::atomic<bool> onLoan = false;
    // Keeps the ring (and so this segment's memory) alive while the slot is out.
    std::shared_ptr<XcbShmRing> ring;
  };
  friend class XcbShmLoan;

  explicit XcbShmRing(std::size_t bytes) : bytes_(bytes) {}

  const std::size_t bytes_;
  std::array<Slot, kSegments> slots_;
  std::size_t next_ = 0;  // grabber thread
};

// One segment of a ring lent out: a grab writes into it, and the picture then travels down the
// pipeline in place until the loan ends. Move-only; the loan ends with the destructor, or, after
// `release`, with `returnToRing` on the token (an FFmpeg buffer's free callback), on any thread.
class XcbShmLoan {
 public:
  XcbShmLoan() = default;
  XcbShmLoan(XcbShmLoan&& other) noexcept : slot_(std::exchange(other.slot_, nullptr)) {}
  XcbShmLoan& operator=(XcbShmLoan&& other) noexcept;
  XcbShmLoan(const XcbShmLoan&) = delete;
  XcbShmLoan& operator=(const XcbShmLoan&) = delete;
  ~XcbShmLoan() { end(slot_); }

  explicit operator bool() const noexcept { return slot_ != nullptr; }
  std::uint8_t* data() const noexcept;
  std::size_t size() const noexcept;
  std::uint32_t serverID() const noexcept;

  // Hands the loan over to a token, leaving this handle empty.
  void* release() noexcept { return std::exchange(slot_, nullptr); }
  // Ends the loan a token stands for; null does nothing.
  static void returnToRing(void* token) noexcept { end(static_cast<XcbShmRing::Slot*>(token)); }

 private:
  friend class XcbShmRing;
  static void end(XcbShmRing::Slot* slot) noexcept;
  explicit XcbShmLoan(XcbShmRing::Slot* slot) noexcept : slot_(slot) {}

  XcbShmRing::Slot* slot_ = nullptr;
};

}  // namespace zividadaz::desktop
