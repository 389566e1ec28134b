// The desktop's reduce-motion wish: read from a fake settings portal on a private bus (the value
// wrapped as the portal wraps it), followed through its change signal, and the X11 settings
// block read field by field.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/design/accessibility/MotionPreference.h"
#include "app/shell/desktop/DesktopMotionSetting.h"
#include "app/shell/desktop/XSettingsBlock.h"
#include "app/shell/desktop/XSettingsWatch.h"
#include "engine/desktop/XcbHandles.h"
#include "tests/app/design/QmlScene.h"
#include "tests/support/PrivateDbusBus.h"
#include "tests/support/PrivateXServer.h"

namespace zividadaz::app {
namespace desktop_motion_setting_test {

using zividadaz::testing::PrivateDbusBus;
using zividadaz::testing::PrivateXServer;

// The settings portal, answering on a thread of its own (the reader blocks the main thread).
class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  FakePortal(const QString& address, bool animations)
      : animations_(animations), connection_(QDBusConnection::connectToBus(address, QStringLiteral("fake-portal"))) {
    moveToThread(&thread_);
    thread_.start();
    connection_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                               QDBusConnection::ExportAllSlots);
    connection_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
  }
  ~FakePortal() override {
    thread_.quit();
    thread_.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
  }

  void announce(const QString& group, const QString& key, const QVariant& value) {
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                     QStringLiteral("org.freedesktop.portal.Settings"),
                                                     QStringLiteral("SettingChanged"));
    signal << group << key << QVariant::fromValue(QDBusVariant(value));
    connection_.send(signal);
  }

 public slots:
  // The portal's Read answers a variant holding the value's variant.
  QDBusVariant Read(const QString& group, const QString& key) {
    if (group == QLatin1String("org.gnome.desktop.interface") && key == QLatin1String("enable-animations")) {
      return QDBusVariant(QVariant::fromValue(QDBusVariant(bool(animations_))));
    }
    return QDBusVariant(QVariant::fromValue(QDBusVariant(0U)));
  }

 private:
  std::atomic<bool> animations_;
  QThread thread_;
  QDBusConnection connection_;
};

class DesktopMotionSettingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    QDBusConnection::disconnectFromBus(QStringLiteral("reader"));
    MotionPreference::shared().setReduceMotion(false);
  }
  QDBusConnection reader() {
    return QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), QStringLiteral("reader"));
  }
  static bool reduced() { return MotionPreference::shared().reduceMotion(); }

  PrivateDbusBus bus_;
};

TEST_F(DesktopMotionSettingTest, ThePortalsAnimationsSettingIsReadAndFollowed) {
  ASSERT_TRUE(bus_.running());
  FakePortal portal(QString::fromStdString(bus_.address()), false);
  DesktopMotionSetting setting(reader(), nullptr);
  EXPECT_EQ(setting.reduceMotion(), true);
  EXPECT_TRUE(reduced());

  // The reader hears the portal once the bus has told it who owns the portal's name: each change
  // is announced until heard. Another setting's change is not this one's.
  const auto announceUntil = [&](const QString& group, const QString& key, const QVariant& value, bool reduce) {
    return zividadaz::app::testing::waitFor([&] {
      portal.announce(group, key, value);
      return reduced() == reduce;
    });
  };
  const QString interface = QStringLiteral("org.gnome.desktop.interface");
  EXPECT_FALSE(announceUntil(interface, QStringLiteral("gtk-theme"), QStringLiteral("x"), false));
  EXPECT_FALSE(announceUntil(QStringLiteral("org.gnome.desktop.a11y"), QStringLiteral("enable-animations"), true,
                             false));
  EXPECT_TRUE(announceUntil(interface, QStringLiteral("enable-animations"), true, false));
  EXPECT_EQ(setting.reduceMotion(), false);
  EXPECT_TRUE(announceUntil(interface, QStringLiteral("enable-animations"), false, true));
}

TEST_F(DesktopMotionSettingTest, WithoutAPortalOrXSettingsThePreferenceIsLeftAlone) {
  ASSERT_TRUE(bus_.running());
  MotionPreference::shared().setReduceMotion(true);
  DesktopMotionSetting setting(reader(), nullptr);
  EXPECT_EQ(setting.reduceMotion(), std::nullopt);
  EXPECT_TRUE(reduced());
}

// One setting of the block: type, name, serial, value, padded as the manager writes it.
void appendSetting(std::vector<std::uint8_t>& block, bool msbFirst, std::uint8_t type, const std::string& name,
                   const std::vector<std::uint8_t>& value) {
  const auto put16 = [&](std::uint16_t v) {
    msbFirst ? block.insert(block.end(), {std::uint8_t(v >> 8), std::uint8_t(v)})
             : block.insert(block.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
  };
  block.push_back(type);
  block.push_back(0);
  put16(static_cast<std::uint16_t>(name.size()));
  block.insert(block.end(), name.begin(), name.end());
  block.resize(block.size() + (4 - name.size() % 4) % 4, 0);
  block.insert(block.end(), {0, 0, 0, 0});
  block.insert(block.end(), value.begin(), value.end());
}

std::vector<std::uint8_t> number32(std::uint32_t v, bool msbFirst) {
  return msbFirst ? std::vector<std::uint8_t>{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                                              std::uint8_t(v)}
                  : std::vector<std::uint8_t>{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                              std::uint8_t(v >> 24)};
}

// A block with a string, a colour and the animations flag, in either byte order.
std::vector<std::uint8_t> sampleBlock(bool msbFirst, std::uint32_t animations) {
  std::vector<std::uint8_t> block = {std::uint8_t(msbFirst ? 1 : 0), 0, 0, 0};
  const std::vector<std::uint8_t> serial = number32(7, msbFirst), count = number32(3, msbFirst);
  block.insert(block.end(), serial.begin(), serial.end());
  block.insert(block.end(), count.begin(), count.end());
  std::vector<std::uint8_t> text = number32(5, msbFirst);
  text.insert(text.end(), {'A', 'd', 'w', 'a', 'i', 0, 0, 0});
  appendSetting(block, msbFirst, 1, "Net/ThemeName", text);
  appendSetting(block, msbFirst, 2, "Gtk/Colour", std::vector<std::uint8_t>(8, 0x7f));
  appendSetting(block, msbFirst, 0, "Gtk/EnableAnimations", number32(animations, msbFirst));
  return block;
}

TEST(XSettingsBlockTest, FindsAnIntegerPastOtherTypesInEitherByteOrder) {
  for (const bool msbFirst : {false, true}) {
    SCOPED_TRACE(msbFirst);
    EXPECT_EQ(XSettingsBlock::integer(sampleBlock(msbFirst, 0), "Gtk/EnableAnimations"), 0);
    EXPECT_EQ(XSettingsBlock::integer(sampleBlock(msbFirst, 1), "Gtk/EnableAnimations"), 1);
    // A name held as another type, or absent, is no integer.
    EXPECT_EQ(XSettingsBlock::integer(sampleBlock(msbFirst, 1), "Net/ThemeName"), std::nullopt);
    EXPECT_EQ(XSettingsBlock::integer(sampleBlock(msbFirst, 1), "Gtk/Missing"), std::nullopt);
  }
}

TEST(XSettingsBlockTest, ABlockCutShortAnywhereReadsNothingAndNeverPastItsEnd) {
  const std::vector<std::uint8_t> block = sampleBlock(false, 1);
  for (std::size_t length = 0; length < block.size(); ++length) {
    const std::vector<std::uint8_t> cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(XSettingsBlock::integer(cut, "Gtk/EnableAnimations"), std::nullopt) << length;
  }
}

// An X11 settings manager on an X server of the test's own (no other test's manager takes the
// selection): owns the screen's settings selection and publishes a block on its window.
class FakeSettingsManager {
 public:
  explicit FakeSettingsManager(const std::string& displayName) : display_(desktop::connectToDisplay(displayName)) {
    xcb_connection_t* connection = display_.connection.get();
    window_ = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, display_.screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    settings_ = desktop::internAtom(connection, "_XSETTINGS_SETTINGS");
    xcb_set_selection_owner(connection, window_, desktop::internAtom(connection, "_XSETTINGS_S0"), XCB_CURRENT_TIME);
    xcb_flush(connection);
  }
  ~FakeSettingsManager() {
    xcb_destroy_window(display_.connection.get(), window_);
    xcb_flush(display_.connection.get());
  }
  void publish(const std::vector<std::uint8_t>& block) {
    xcb_change_property(display_.connection.get(), XCB_PROP_MODE_REPLACE, window_, settings_, settings_, 8,
                        static_cast<std::uint32_t>(block.size()), block.data());
    xcb_flush(display_.connection.get());
  }

 private:
  desktop::XcbDisplayConnection display_;
  xcb_window_t window_ = 0;
  xcb_atom_t settings_ = 0;
};

// Without a portal the X11 settings manager is read and followed; where the portal states the
// setting, it speaks for the desktop instead.
TEST_F(DesktopMotionSettingTest, TheX11SettingsManagerIsTheFallbackReadAndFollowed) {
  ASSERT_TRUE(bus_.running());
  PrivateXServer server{320, 240};
  ASSERT_TRUE(server.running());
  FakeSettingsManager manager(server.displayName());
  manager.publish(sampleBlock(false, 0));
  XSettingsWatch watch(server.displayName());
  {
    DesktopMotionSetting setting(reader(), &watch);
    EXPECT_EQ(setting.reduceMotion(), true);
    EXPECT_TRUE(reduced());
    manager.publish(sampleBlock(true, 1));
    EXPECT_TRUE(zividadaz::app::testing::waitFor([] { return !reduced(); }));
  }
  manager.publish(sampleBlock(false, 0));
  FakePortal portal(QString::fromStdString(bus_.address()), true);
  DesktopMotionSetting setting(reader(), &watch);
  EXPECT_EQ(setting.reduceMotion(), false);
}

}  // namespace desktop_motion_setting_test
}  // namespace zividadaz::app

#include "DesktopMotionSettingTest.moc"
