// The teleprompter panel: where it first appears, that it keeps the place the user gave it, and
// its notes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <xcb/xcb.h>

#include "app/recorder/windows/TeleprompterWindowController.h"
#include "engine/desktop/XcbHandles.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/recorder/RecorderScreenFixtures.h"

namespace zividadaz::app {
namespace teleprompter_window_controller_view_test {

QString shownNotes(QQuickWindow* panel) {
  QQuickItem* text = app::testing::findDescendant(panel->contentItem(), QStringLiteral("notesText"));
  return text != nullptr ? text->property("text").toString() : QStringLiteral("<no text>");
}

TEST(TeleprompterWindowControllerViewTest, NothingIsMadeBeforeTheFirstPresent) {
  TeleprompterWindowController controller([] { return app::testing::laptopScreens(); });
  controller.update("notes");
  controller.dismiss();
  EXPECT_EQ(controller.panel(), nullptr);
}

TEST(TeleprompterWindowControllerViewTest, FirstShowsNearTheBottomLeftOfThePrimaryDisplay) {
  TeleprompterWindowController controller([] { return app::testing::laptopScreens(true); });
  controller.present("");
  QQuickWindow* panel = controller.panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->title(), "Teleprompter");
  EXPECT_EQ(panel->geometry(), QRect(120, 342, 420, 520));
  EXPECT_TRUE(panel->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(panel->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_EQ(shownNotes(panel), "Speaker notes stay here during countdown and recording.");
}

TEST(TeleprompterWindowControllerViewTest, KeepsOnePanelWhereTheUserLeftIt) {
  TeleprompterWindowController controller([] { return app::testing::laptopScreens(); });
  controller.present("First notes");
  QQuickWindow* panel = controller.panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
  EXPECT_EQ(shownNotes(panel), "First notes");
  panel->setPosition(300, 200);
  ASSERT_TRUE(app::testing::waitFor([&] { return panel->position() == QPoint(300, 200); }));

  panel->close();
  EXPECT_FALSE(panel->isVisible());
  controller.update("Hidden update");
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(shownNotes(panel), "Hidden update");

  controller.present("Second notes");
  EXPECT_EQ(controller.panel(), panel);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->position(), QPoint(300, 200));
  EXPECT_EQ(shownNotes(panel), "Second notes");

  controller.dismiss();
  EXPECT_FALSE(panel->isVisible());
  controller.present("Third notes");
  EXPECT_EQ(panel->position(), QPoint(300, 200));
}

TEST(TeleprompterWindowControllerViewTest, StaysOutOfTheRecordingWhereThereIsRoom) {
  TeleprompterWindowController controller([] { return app::testing::laptopScreens(); });
  // Recording the only display: nowhere else to go.
  controller.keepOutOf(Rect2D{0, 0, 1512, 982});
  controller.present("notes");
  EXPECT_EQ(controller.panel()->geometry(), QRect(120, 342, 420, 520));
  // An area over the panel's place: it moves right of the area, its frame too (on the test
  // desktop no window manager says how thick it is, so the assumed 8-point border counts).
  controller.keepOutOf(Rect2D{0, 0, 600, 700});
  EXPECT_EQ(controller.panel()->geometry(), QRect(616, 342, 420, 520));

  // A panel made during such a recording starts clear of it.
  TeleprompterWindowController later([] { return app::testing::laptopScreens(); });
  later.keepOutOf(Rect2D{0, 0, 600, 700});
  later.present("notes");
  EXPECT_EQ(later.panel()->geometry(), QRect(616, 342, 420, 520));
}

// The strip at global {300, 400}, over the panel's first place: the panel goes right of it, frame
// and all; a panel the user then puts over it stays there while shown, and moves off it when shown
// again.
TEST(TeleprompterWindowControllerViewTest, KeepsOffTheStrip) {
  const Rect2D strip{300, 400, 352, 78};
  const QRect offTheStrip(300 + 352 + 8 + 8, 342, 420, 520);
  TeleprompterWindowController controller([] { return app::testing::laptopScreens(); });
  controller.present("notes");
  QQuickWindow* panel = controller.panel();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
  controller.keepClearOf(strip);
  EXPECT_EQ(panel->geometry(), offTheStrip);

  panel->setPosition(120, 342);
  ASSERT_TRUE(app::testing::waitFor([&] { return panel->position() == QPoint(120, 342); }));
  controller.update("more notes");
  controller.present("more notes");
  EXPECT_EQ(panel->position(), QPoint(120, 342));
  controller.dismiss();
  controller.present("more notes");
  EXPECT_EQ(panel->geometry(), offTheStrip);

  // The strip gone: the panel stays where it is.
  controller.keepClearOf(std::nullopt);
  EXPECT_EQ(panel->geometry(), offTheStrip);

  TeleprompterWindowController later([] { return app::testing::laptopScreens(); });
  later.keepClearOf(strip);
  later.present("notes");
  EXPECT_EQ(later.panel()->geometry(), offTheStrip);
}

TEST(TeleprompterWindowControllerViewTest, IsOnEveryDesktopOnX11) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "desktop hints exist on X11 only";
  TeleprompterWindowController controller([] { return app::testing::laptopScreens(); });
  controller.present("notes");
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
  xcb_connection_t* connection = display.connection.get();
  const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(controller.panel()->winId()),
                       desktop::internAtom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  ASSERT_TRUE(reply && xcb_get_property_value_length(reply.get()) == 4);
  EXPECT_EQ(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())), 0xFFFFFFFFu);
}

}  // namespace teleprompter_window_controller_view_test
}  // namespace zividadaz::app
