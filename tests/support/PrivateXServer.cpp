#include "tests/support/PrivateXServer.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "tests/support/ProcessRunner.h"

namespace zividadaz::testing {

PrivateXServer::PrivateXServer(int width, int height) {
  // Xvfb writes the display number it chose to the descriptor -displayfd names.
  const ReportedProcess server = startProcessReportingLine(
      {"Xvfb", "-displayfd", "3", "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
       "-noreset", "-nolisten", "tcp"},
      3);
  pid_ = server.pid;
  if (pid_ <= 0 || server.line.empty()) {
    ADD_FAILURE() << "Xvfb did not start";
    return;
  }
  displayName_ = ":" + server.line;
}

PrivateXServer::~PrivateXServer() {
  if (pid_ <= 0) return;
  // A stopped process would hold the termination until continued.
  thaw();
  terminateAndReap(pid_);
}

void PrivateXServer::freeze() {
  if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void PrivateXServer::thaw() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

}  // namespace zividadaz::testing
