#pragma once

#include <sys/types.h>

#include <string>

namespace zividadaz::testing {

// A D-Bus daemon of one test's own (session configuration), standing in for the system bus, where
// a test registers fake services such as logind. Stops with the object. Fails the calling test
// when the daemon does not start.
class PrivateDbusBus {
 public:
  PrivateDbusBus();
  ~PrivateDbusBus();
  PrivateDbusBus(const PrivateDbusBus&) = delete;
  PrivateDbusBus& operator=(const PrivateDbusBus&) = delete;

  // The bus address, for a client's connection.
  const std::string& address() const noexcept { return address_; }
  bool running() const noexcept { return !address_.empty(); }

 private:
  std::string address_;
  pid_t pid_ = -1;
};

}  // namespace zividadaz::testing
