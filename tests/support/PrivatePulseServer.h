#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace zividadaz::testing {

// A PulseAudio daemon of one test's own, for server states the shared test desktop must not be
// switched to (its other tests run at the same time): runs the given configuration lines after
// the socket module, and stops with the object. Fails the calling test when the server does not
// answer.
class PrivatePulseServer {
 public:
  explicit PrivatePulseServer(const std::vector<std::string>& configurationLines);
  ~PrivatePulseServer();
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  // "unix:<socket>", for a client's `server` argument.
  const std::string& address() const noexcept { return address_; }
  bool running() const noexcept { return running_; }

 private:
  TemporaryFolder folder_;
  std::string address_;
  pid_t pid_ = -1;
  bool running_ = false;
};

}  // namespace zividadaz::testing
