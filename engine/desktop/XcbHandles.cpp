#include "engine/desktop/XcbHandles.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace zividadaz::desktop {

void checkRequest(xcb_connection_t* connection, xcb_void_cookie_t cookie, const char* step) {
  const XcbReplyPtr<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
  if (error) throw XcbError::fromCode(step, error->error_code);
  if (xcb_connection_has_error(connection) != 0) throw XcbError(step, "the X connection is broken");
}

XcbDisplayConnection connectToDisplay(const std::optional<std::string>& displayName) {
  int screenNumber = 0;
  XcbDisplayConnection result;
  result.connection.reset(xcb_connect(displayName ? displayName->c_str() : nullptr, &screenNumber));
  if (const int failure = xcb_connection_has_error(result.connection.get()); failure != 0) {
    throw XcbError("xcb_connect", "no X server answers (connection error " + std::to_string(failure) + ")");
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(result.connection.get()));
  for (int index = 0; screens.rem > 0 && index < screenNumber; ++index) xcb_screen_next(&screens);
  if (screens.rem == 0) throw XcbError("xcb_connect", "the display has no such screen");
  result.screen = screens.data;
  return result;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  const auto reply = checkedReply(connection, &xcb_intern_atom_reply,
                                  xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  "xcb_intern_atom");
  return reply->atom;
}

XcbShmSegment::XcbShmSegment(xcb_connection_t* connection, std::size_t bytes) : connection_(connection), bytes_(bytes) {
  systemID_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (systemID_ < 0) throw XcbError("shmget", std::strerror(errno));
  void* address = shmat(systemID_, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(systemID_, IPC_RMID, nullptr);
    throw XcbError("shmat", std::strerror(errno));
  }
  data_ = static_cast<std::uint8_t*>(address);
  populate();
  serverID_ = xcb_generate_id(connection);
  xcb_void_cookie_t attach = xcb_shm_attach_checked(connection, serverID_, static_cast<std::uint32_t>(systemID_), 0);
  std::exception_ptr failure;
  try {
    checkRequest(connection, attach, "xcb_shm_attach");
  } catch (...) {
    failure = std::current_exception();
  }
  // Once both sides are attached (or the server refused), the segment is marked for removal: it
  // goes with the last detach, also when this process dies.
  shmctl(systemID_, IPC_RMID, nullptr);
  if (failure) {
    shmdt(data_);
    std::rethrow_exception(failure);
  }
}

XcbShmSegment::~XcbShmSegment() {
  detachFromServer();
  shmdt(data_);
}

void XcbShmSegment::populate() noexcept {
  // One call maps every page; a kernel without it (before 5.14) gets one write per page.
  if (madvise(data_, bytes_, MADV_POPULATE_WRITE) == 0) return;
  const long page = sysconf(_SC_PAGESIZE);
  for (std::size_t offset = 0; offset < bytes_; offset += static_cast<std::size_t>(page > 0 ? page : 4096)) {
    data_[offset] = 0;
  }
}

void XcbShmSegment::detachFromServer() noexcept {
  if (connection_ == nullptr) return;
  xcb_shm_detach(connection_, serverID_);
  xcb_flush(connection_);
  connection_ = nullptr;
}

}  // namespace zividadaz::desktop
