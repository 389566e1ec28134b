// The test desktop's X server answers over XCB with the size it was started with.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <memory>

namespace xcb_display_test {

struct ConnectionDeleter {
  void operator()(xcb_connection_t* connection) const noexcept { xcb_disconnect(connection); }
};

TEST(XcbDisplayTest, RootWindowHasTheTestDesktopSize) {
  int screenNumber = 0;
  std::unique_ptr<xcb_connection_t, ConnectionDeleter> connection(xcb_connect(nullptr, &screenNumber));
  ASSERT_EQ(xcb_connection_has_error(connection.get()), 0) << "no X server at DISPLAY";
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  ASSERT_NE(screens.data, nullptr);
  EXPECT_EQ(screens.data->width_in_pixels, 1920);
  EXPECT_EQ(screens.data->height_in_pixels, 1080);
  EXPECT_EQ(screens.data->root_depth, 24);
}

}  // namespace xcb_display_test
