#pragma once

// Owners for XCB handles: the connection, replies (malloc'd by XCB) and MIT-SHM segments, so
// nothing from XCB is released by hand.

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/support/errors/EngineError.h"

namespace zividadaz::desktop {

// A failed XCB call: the step, then ": " and what went wrong (an X error code or the connection's
// failure).
class XcbError : public EngineError {
 public:
  explicit XcbError(const std::string& step, const std::string& what) : EngineError(step + ": " + what) {}
  // For an `xcb_generic_error_t` the server answered with.
  static XcbError fromCode(const std::string& step, int errorCode) {
    return XcbError(step, "X error " + std::to_string(errorCode));
  }
};

struct XcbConnectionDeleter {
  void operator()(xcb_connection_t* connection) const noexcept { xcb_disconnect(connection); }
};
using XcbConnectionPtr = std::unique_ptr<xcb_connection_t, XcbConnectionDeleter>;

struct XcbFreeDeleter {
  void operator()(void* reply) const noexcept { std::free(reply); }
};
// A reply or error that XCB allocated.
template <class T>
using XcbReplyPtr = std::unique_ptr<T, XcbFreeDeleter>;

// Waits for the reply of `cookie` with `replyFunction` (an xcb_*_reply), throwing `XcbError` for
// an X error or a broken connection.
template <class Reply, class Cookie>
XcbReplyPtr<Reply> checkedReply(xcb_connection_t* connection,
                                Reply* (*replyFunction)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                                Cookie cookie, const char* step) {
  xcb_generic_error_t* error = nullptr;
  XcbReplyPtr<Reply> reply(replyFunction(connection, cookie, &error));
  const XcbReplyPtr<xcb_generic_error_t> ownedError(error);
  if (ownedError) throw XcbError::fromCode(step, ownedError->error_code);
  if (!reply) throw XcbError(step, "the X connection is broken");
  return reply;
}

// Sends nothing; waits for a request sent with its _checked variant and throws its error.
void checkRequest(xcb_connection_t* connection, xcb_void_cookie_t cookie, const char* step);

// A connection to `displayName` (nullopt: $DISPLAY) with the number of the screen it names.
// Throws `XcbError` when no X server answers.
struct XcbDisplayConnection {
  XcbConnectionPtr connection;
  xcb_screen_t* screen = nullptr;  // owned by the connection
};
XcbDisplayConnection connectToDisplay(const std::optional<std::string>& displayName);

// The atom for `name`, created when missing.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// A System V shared-memory segment attached here and to the X server: what MIT-SHM grabs write
// into. Its pages are all mapped here at once, so no reader pays a page fault per page in the
// first frames (costly on a virtual machine). Detached from both and removed by the destructor;
// `detachFromServer` lets the memory outlive the connection.
class XcbShmSegment {
 public:
  XcbShmSegment(xcb_connection_t* connection, std::size_t bytes);
  XcbShmSegment(const XcbShmSegment&) = delete;
  XcbShmSegment& operator=(const XcbShmSegment&) = delete;
  ~XcbShmSegment();

  std::uint32_t serverID() const noexcept { return serverID_; }
  std::uint8_t* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return bytes_; }

  // Detaches the server's side now, on the connection's thread while it is open; the memory
  // stays mapped here until the destructor, which then no longer touches the connection.
  void detachFromServer() noexcept;

 private:
  void populate() noexcept;

  xcb_connection_t* connection_;
  std::size_t bytes_;
  int systemID_ = -1;
  std::uint8_t* data_ = nullptr;
  std::uint32_t serverID_ = 0;
};

}  // namespace zividadaz::desktop
