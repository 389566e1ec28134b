#include "app/shell/quit/SessionEndSignals.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zividadaz::app {

namespace {

// The write end is all a signal handler may touch.
int sessionEndPipe[2] = {-1, -1};

void writeSessionEndByte(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(sessionEndPipe[1], &byte, 1);
}

}  // namespace

SessionEndSignals::SessionEndSignals(QObject* parent) : QObject(parent) {
  if (::pipe2(sessionEndPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(sessionEndPipe[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char buffer[16];
    while (::read(sessionEndPipe[0], buffer, sizeof buffer) > 0) {
    }
    emit sessionEnding();
  });
  struct sigaction action {};
  action.sa_handler = writeSessionEndByte;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

SessionEndSignals::~SessionEndSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
  notifier_.reset();
  for (int& end : sessionEndPipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace zividadaz::app
