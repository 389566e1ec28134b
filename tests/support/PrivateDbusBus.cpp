#include "tests/support/PrivateDbusBus.h"

#include <gtest/gtest.h>

#include "tests/support/ProcessRunner.h"

namespace zividadaz::testing {

PrivateDbusBus::PrivateDbusBus() {
  const ReportedProcess daemon = startProcessReportingLine(
      {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"}, 3);
  pid_ = daemon.pid;
  if (pid_ <= 0 || daemon.line.empty()) {
    ADD_FAILURE() << "dbus-daemon did not start";
    return;
  }
  address_ = daemon.line;
}

PrivateDbusBus::~PrivateDbusBus() {
  if (pid_ > 0) terminateAndReap(pid_);
}

}  // namespace zividadaz::testing
