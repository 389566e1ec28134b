// The runtime guard against an X server of the test's own (Xvfb, 1512 × 982 within 1600 × 1000) and
// a fake logind on a private bus.
#include "app/recorder/capture/RecordingRuntimeGuard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/randr.h>

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "app/recorder/capture/LogindSleepInhibitor.h"
#include "engine/desktop/XcbHandles.h"
#include "tests/support/PrivateDbusBus.h"
#include "tests/support/PrivateXServer.h"

namespace zividadaz::app {
namespace recording_runtime_guard_test {

using Event = RecordingRuntimeEvent;
using zividadaz::testing::PrivateDbusBus;
using zividadaz::testing::PrivateXServer;

// Answers every permission query with `answer`; while the gate is closed each query waits for it.
class GatedPermission final : public ScreenCapturePermissionProviding {
 public:
  explicit GatedPermission(bool answer, bool gateOpen = true) : answer_(answer), open_(gateOpen) {}
  bool hasAccess() override {
    ++calls;
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
    return answer_;
  }
  bool requestAccessIfNeeded() override { return hasAccess(); }
  void openGate() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  std::atomic<int> calls = 0;

 private:
  bool answer_;
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_;
};

// logind's manager on the private bus, answering on a thread of its own (the guard's caller blocks
// on the main thread): Inhibit hands out the write end of a pipe whose read end the test watches.
class FakeLogin1 : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  explicit FakeLogin1(const QString& address)
      : connection_(QDBusConnection::connectToBus(address, QStringLiteral("fake-login1"))) {
    moveToThread(&thread_);
    thread_.start();
    connection_.registerObject(QStringLiteral("/org/freedesktop/login1"), this, QDBusConnection::ExportAllSlots);
    connection_.registerService(QStringLiteral("org.freedesktop.login1"));
  }
  ~FakeLogin1() override {
    thread_.quit();
    thread_.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-login1"));
    if (lockReadEnd >= 0) ::close(lockReadEnd);
  }

  void sendPrepareForSleep(bool starting) {
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << starting;
    connection_.send(signal);
  }

  std::atomic<int> lockReadEnd = -1;
  std::mutex mutex;
  QStringList inhibitArguments;

 public slots:
  QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode) {
    {
      const std::lock_guard lock(mutex);
      inhibitArguments = {what, who, why, mode};
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    lockReadEnd = ends[0];
    QDBusUnixFileDescriptor lock(ends[1]);
    ::close(ends[1]);
    return lock;
  }

 private:
  QThread thread_;
  QDBusConnection connection_;
};

void prepareResizableScreen(const std::string& displayName);

struct Fixture {
  PrivateXServer server{1600, 1000};
  PrivateDbusBus bus;
  std::unique_ptr<FakeLogin1> login1;
  QDBusConnection guardBus{QString()};
  std::vector<Event> events;

  Fixture() {
    if (server.running()) prepareResizableScreen(server.displayName());
    login1 = std::make_unique<FakeLogin1>(QString::fromStdString(bus.address()));
    guardBus = QDBusConnection::connectToBus(QString::fromStdString(bus.address()), QStringLiteral("guard"));
  }
  ~Fixture() {
    login1.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("guard"));
  }
  std::unique_ptr<RecordingRuntimeGuard> guard(std::shared_ptr<ScreenCapturePermissionProviding> permission) {
    return std::make_unique<RecordingRuntimeGuard>(std::move(permission), guardBus, server.displayName());
  }
  RecordingRuntimeGuarding::Handler recorder() {
    return [this](Event event) { events.push_back(event); };
  }
  bool ready() const { return server.running() && bus.running() && guardBus.isConnected(); }
};

void resizeScreen(const std::string& displayName, int width, int height) {
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(displayName);
  xcb_connection_t* connection = display.connection.get();
  desktop::checkedReply(connection, &xcb_randr_query_version_reply, xcb_randr_query_version(connection, 1, 5),
                        "xcb_randr_query_version");
  desktop::checkRequest(connection,
                        xcb_randr_set_screen_size_checked(connection, display.screen->root,
                                                          static_cast<std::uint16_t>(width),
                                                          static_cast<std::uint16_t>(height),
                                                          static_cast<std::uint32_t>(width / 4),
                                                          static_cast<std::uint32_t>(height / 4)),
                        "xcb_randr_set_screen_size");
}

// Xvfb cannot grow its screen past the size it started with, nor shrink it below its one output's
// mode: the test's server starts at 1600 × 1000 with its output switched off, then shrinks to
// 1512 × 982, so that the size can change both ways later.
void prepareResizableScreen(const std::string& displayName) {
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(displayName);
  xcb_connection_t* connection = display.connection.get();
  desktop::checkedReply(connection, &xcb_randr_query_version_reply, xcb_randr_query_version(connection, 1, 5),
                        "xcb_randr_query_version");
  const auto resources = desktop::checkedReply(connection, &xcb_randr_get_screen_resources_reply,
                                               xcb_randr_get_screen_resources(connection, display.screen->root),
                                               "xcb_randr_get_screen_resources");
  const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_crtcs(resources.get());
  for (int index = 0; index < xcb_randr_get_screen_resources_crtcs_length(resources.get()); ++index) {
    desktop::checkedReply(connection, &xcb_randr_set_crtc_config_reply,
                          xcb_randr_set_crtc_config(connection, crtcs[index], XCB_CURRENT_TIME,
                                                    resources->config_timestamp, 0, 0, XCB_NONE,
                                                    XCB_RANDR_ROTATION_ROTATE_0, 0, nullptr),
                          "xcb_randr_set_crtc_config");
  }
  resizeScreen(displayName, 1512, 982);
}

TEST(RecordingRuntimeGuardTest, ScreenSizeChangeIsOneDisplayConfigurationChange) {
  Fixture fixture;
  ASSERT_TRUE(fixture.ready());
  auto guard = fixture.guard(std::make_shared<GatedPermission>(true));
  guard->start(fixture.recorder());
  resizeScreen(fixture.server.displayName(), 1600, 1000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.events.empty(); }, 3000));
  QTest::qWait(300);
  EXPECT_EQ(fixture.events, std::vector<Event>{Event::displayConfigurationChanged});
  guard->stop();
}

TEST(RecordingRuntimeGuardTest, PrepareForSleepReportsSleepAndWake) {
  Fixture fixture;
  ASSERT_TRUE(fixture.ready());
  auto guard = fixture.guard(std::make_shared<GatedPermission>(true));
  guard->start(fixture.recorder());
  fixture.login1->sendPrepareForSleep(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.events.size() == 1; }, 3000));
  fixture.login1->sendPrepareForSleep(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.events.size() == 2; }, 3000));
  EXPECT_EQ(fixture.events, (std::vector<Event>{Event::systemWillSleep, Event::systemDidWake}));

  // Notices that come after `stop` are not delivered.
  guard->stop();
  fixture.login1->sendPrepareForSleep(true);
  resizeScreen(fixture.server.displayName(), 1400, 900);
  QTest::qWait(300);
  EXPECT_EQ(fixture.events.size(), 2u);
}

TEST(RecordingRuntimeGuardTest, NoticesQueuedBehindAStopAreDropped) {
  Fixture fixture;
  ASSERT_TRUE(fixture.ready());
  auto guard = fixture.guard(std::make_shared<GatedPermission>(true));
  guard->start([&](Event event) {
    fixture.events.push_back(event);
    guard->stop();
  });
  fixture.login1->sendPrepareForSleep(true);
  fixture.login1->sendPrepareForSleep(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.events.empty(); }, 3000));
  QTest::qWait(300);
  EXPECT_EQ(fixture.events, std::vector<Event>{Event::systemWillSleep});
}

TEST(RecordingRuntimeGuardTest, SecondStartLeavesOnlyTheSecondHandler) {
  Fixture fixture;
  ASSERT_TRUE(fixture.ready());
  auto guard = fixture.guard(std::make_shared<GatedPermission>(true));
  std::vector<Event> first;
  guard->start([&](Event event) { first.push_back(event); });
  guard->start(fixture.recorder());
  fixture.login1->sendPrepareForSleep(true);
  resizeScreen(fixture.server.displayName(), 1600, 1000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.events.size() == 2; }, 3000));
  QTest::qWait(300);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(fixture.events.size(), 2u);
  guard->stop();
}

TEST(RecordingRuntimeGuardTest, RefusedPermissionIsReportedOnceAboutASecondAfterStart) {
  Fixture fixture;
  ASSERT_TRUE(fixture.ready());
  auto permission = std::make_shared<GatedPermission>(false);
  auto guard = fixture.guard(permission);
  const auto started = std::chrono::steady_clock::now();
  guard->start(fixture.recorder());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.events.empty(); }, 5000));
  const auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_GE(elapsed, std::chrono::milliseconds(950));
  EXPECT_LT(elapsed, std::chrono::milliseconds(3000));
  // The polling has ended.
  QTest::qWait(2500);
  EXPECT_EQ(fixture.events, std::vector<Event>{Event::screenPermissionRevoked});
  EXPECT_EQ(permission->calls, 1);
  guard->stop();
}

TEST(RecordingRuntimeGuardTest, GrantedPermissionKeepsPollingQuietly) {
  Fixture fixture;
  ASSERT_TRUE(fixture.ready());
  auto permission = std::make_shared<GatedPermission>(true);
  auto guard = fixture.guard(permission);
  guard->start(fixture.recorder());
  ASSERT_TRUE(QTest::qWaitFor([&] { return permission->calls >= 2; }, 5000));
  EXPECT_TRUE(fixture.events.empty());
  guard->stop();
}

TEST(RecordingRuntimeGuardTest, StopDuringAPermissionQueryDropsItsAnswer) {
  Fixture fixture;
  ASSERT_TRUE(fixture.ready());
  auto permission = std::make_shared<GatedPermission>(false, false);
  auto guard = fixture.guard(permission);
  guard->start(fixture.recorder());
  ASSERT_TRUE(QTest::qWaitFor([&] { return permission->calls == 1; }, 5000));
  guard->stop();
  permission->openGate();
  QTest::qWait(1500);
  EXPECT_TRUE(fixture.events.empty());
  EXPECT_EQ(permission->calls, 1);
}

TEST(RecordingRuntimeGuardTest, DestroyingTheGuardWaitsForAQueryUnderWay) {
  auto permission = std::make_shared<GatedPermission>(false, false);
  std::vector<Event> events;
  {
    RecordingRuntimeGuard guard(permission, QDBusConnection(QString()), std::string(":9999"),
                                std::chrono::milliseconds(10));
    guard.start([&](Event event) { events.push_back(event); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return permission->calls == 1; }, 5000));
    std::thread opener([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      permission->openGate();
    });
    opener.detach();
  }
  QTest::qWait(100);
  EXPECT_TRUE(events.empty());
}

// A permission query that never answers (a hung server) holds the guard's end no longer than the
// runner's shutdown bound; it is left behind holding its provider, and its late answer is dropped.
TEST(RecordingRuntimeGuardTest, AQueryThatNeverAnswersDoesNotHoldTheGuardsEnd) {
  auto permission = std::make_shared<GatedPermission>(false, false);
  const std::weak_ptr<GatedPermission> watched = permission;
  std::vector<Event> events;
  auto guard = std::make_unique<RecordingRuntimeGuard>(std::exchange(permission, nullptr), QDBusConnection(QString()),
                                                       std::string(":9999"), std::chrono::milliseconds(10));
  guard->start([&](Event event) { events.push_back(event); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return watched.lock()->calls == 1; }, 5000));
  const auto began = std::chrono::steady_clock::now();
  guard.reset();
  const auto destroyTook = std::chrono::steady_clock::now() - began;
  EXPECT_LT(destroyTook, 2 * BlockingCallRunner::kDefaultShutdownBound);
  const std::shared_ptr<GatedPermission> leftBehind = watched.lock();
  ASSERT_NE(leftBehind, nullptr);
  leftBehind->openGate();
  QTest::qWait(100);
  EXPECT_TRUE(events.empty());
}

// Whether the pipe behind a lock has been closed by every holder.
bool lockReleased(int readEnd) {
  pollfd hangUp{readEnd, POLLIN, 0};
  return ::poll(&hangUp, 1, 1000) == 1;
}

TEST(LogindSleepInhibitorTest, HoldsADelayLockOnSleepUntilReleased) {
  Fixture fixture;
  ASSERT_TRUE(fixture.ready());
  LogindSleepInhibitor inhibitor = LogindSleepInhibitor::acquire(fixture.guardBus, "Finishing a recording");
  ASSERT_TRUE(inhibitor.isHeld());
  {
    const std::lock_guard lock(fixture.login1->mutex);
    EXPECT_EQ(fixture.login1->inhibitArguments,
              (QStringList{"sleep", "Zividadaz", "Finishing a recording", "delay"}));
  }
  const int readEnd = fixture.login1->lockReadEnd;
  ASSERT_GE(readEnd, 0);
  pollfd open{readEnd, POLLIN, 0};
  EXPECT_EQ(::poll(&open, 1, 100), 0);

  LogindSleepInhibitor moved = std::move(inhibitor);
  EXPECT_FALSE(inhibitor.isHeld());  // NOLINT(bugprone-use-after-move): a moved-from lock holds nothing
  EXPECT_TRUE(moved.isHeld());
  moved.release();
  EXPECT_FALSE(moved.isHeld());
  EXPECT_TRUE(lockReleased(readEnd));
}

TEST(LogindSleepInhibitorTest, WithoutLogindHoldsNothing) {
  PrivateDbusBus bus;
  ASSERT_TRUE(bus.running());
  QDBusConnection connection = QDBusConnection::connectToBus(QString::fromStdString(bus.address()), "no-logind");
  EXPECT_FALSE(LogindSleepInhibitor::acquire(connection, "why").isHeld());
  EXPECT_FALSE(LogindSleepInhibitor::acquire(QDBusConnection(QString()), "why").isHeld());
  QDBusConnection::disconnectFromBus("no-logind");
}

}  // namespace recording_runtime_guard_test
}  // namespace zividadaz::app

#include "RecordingRuntimeGuardTest.moc"
