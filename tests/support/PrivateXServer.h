#pragma once

#include <sys/types.h>

#include <string>

namespace zividadaz::testing {

// An Xvfb server of one test's own (RandR, XInput2, XTest, XFixes as Xvfb has them), for what the
// shared test desktop must not see: injected keys and pointer moves, grabs, screen-size changes.
// Stops with the object. Fails the calling test when the server does not start.
class PrivateXServer {
 public:
  PrivateXServer(int width, int height);
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // ":<number>", for a client's display name.
  const std::string& displayName() const noexcept { return displayName_; }
  bool running() const noexcept { return !displayName_.empty(); }

  // Stops the server from answering anything, as a hung X server would, until `thaw`.
  void freeze();
  void thaw();

 private:
  std::string displayName_;
  pid_t pid_ = -1;
};

}  // namespace zividadaz::testing
