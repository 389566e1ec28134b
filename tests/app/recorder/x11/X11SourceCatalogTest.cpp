// The capture-source catalog: which displays and windows are listed, how they are named, ordered
// and placed, from scripted X server answers and from real windows on the test desktop.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "app/recorder/x11/CaptureSourceGeometry.h"
#include "app/recorder/x11/X11SourceCatalog.h"
#include "engine/capture/stream/XcbAsyncBridgeError.h"
#include "tests/support/TestX11Window.h"

namespace zividadaz::app {
namespace x11_source_catalog_test {

using desktop::XcbDisplay;
using desktop::XcbWindow;

constexpr std::int32_t kOwnProcess = 4242;

XcbDisplay display(std::uint32_t id, Rect2D frame, bool primary = false) {
  return XcbDisplay{id, frame, static_cast<int>(frame.width), static_cast<int>(frame.height), primary};
}

X11CatalogWindow window(std::uint32_t id, std::optional<std::string> application, std::optional<std::string> title,
                        Rect2D frame = {10, 10, 400, 300}) {
  return X11CatalogWindow{XcbWindow{id, frame, std::move(application), 100}, std::move(title), true, false};
}

CaptureApplicationExclusionRule ownRule() { return CaptureApplicationExclusionRule{{"Zividadaz"}, {kOwnProcess}}; }

X11CatalogContent laptop(std::vector<X11CatalogWindow> windows = {}) {
  return X11CatalogContent{{display(7, {0, 0, 1512, 982}, true)}, std::move(windows), std::nullopt};
}

std::vector<std::string> ids(const std::vector<CaptureSourceOption>& options) {
  std::vector<std::string> result;
  for (const CaptureSourceOption& option : options) result.push_back(option.id);
  return result;
}

TEST(X11SourceCatalogTest, ADisplayIsNamedByItsNumberAndSizeAndCoversItsFrame) {
  const std::vector<CaptureSourceOption> options = X11SourceCatalog::sourcesFrom(laptop(), ownRule());
  ASSERT_EQ(options.size(), 1u);
  const CaptureSourceOption& option = options.front();
  EXPECT_EQ(option.id, "display:7");
  EXPECT_EQ(option.kind, CaptureSourceOption::Kind::display);
  EXPECT_EQ(option.title, "Display 7");
  EXPECT_EQ(option.subtitle, "1512x982");
  EXPECT_EQ(option.target, RecordingTarget::display("7"));
  EXPECT_EQ(option.captureBounds, (Rect2D{0, 0, 1512, 982}));
  EXPECT_EQ(option.applicationName, std::nullopt);
  EXPECT_EQ(option.bundleIdentifier, std::nullopt);
  EXPECT_EQ(option.pickerLabel(), "Display 7 (1512x982)");
}

TEST(X11SourceCatalogTest, DisplaysAreListedByNumberWithFramesInGlobalPoints) {
  // The primary (10) leads in the X server's answer; a second display sits left of it and higher.
  X11CatalogContent content{{display(10, {1920, 300, 1512, 982}, true), display(2, {0, 0, 1920, 1080}),
                             display(5, {0, 0, 1, 0})},
                            {},
                            std::nullopt};
  const std::vector<CaptureSourceOption> options = X11SourceCatalog::sourcesFrom(content, ownRule());
  EXPECT_EQ(ids(options), (std::vector<std::string>{"display:2", "display:5", "display:10"}));
  EXPECT_EQ(options[0].captureBounds, (Rect2D{-1920, 202, 1920, 1080}));
  // No usable frame anywhere: the reported size at the origin, each side at least 2.
  EXPECT_EQ(options[1].captureBounds, (Rect2D{0, 0, 2, 2}));
  EXPECT_EQ(options[2].captureBounds, (Rect2D{0, 0, 1512, 982}));
}

TEST(X11SourceCatalogTest, WindowsAreListedOnlyWhenWorthRecording) {
  X11CatalogWindow hidden = window(105, "Notes", "hidden");
  hidden.onScreen = false;
  X11CatalogWindow dock = window(106, "Panel", "dock");
  dock.isDesktopOrDock = true;
  X11CatalogWindow own = window(107, "Other", "own by process");
  own.window.processID = kOwnProcess;
  const std::vector<CaptureSourceOption> options = X11SourceCatalog::sourcesFrom(
      laptop({window(101, "Notes", "square", {0, 0, 80, 80}), window(102, "Notes", "narrow", {0, 0, 79.9, 200}),
              window(103, "Notes", "flat", {0, 0, 200, 79}), window(104, "Zividadaz", "own by class"), hidden, dock,
              own, window(108, std::nullopt, "no application"), window(109, " \t ", "blank application"),
              window(110, "Notes", "  Display 2   BACKSTOP "), window(111, "Notes", "display 3 backdrop"),
              window(112, "Notes", "Backstop"), window(113, "Notes", "Underbelly")}),
      ownRule());
  EXPECT_EQ(ids(options),
            (std::vector<std::string>{"display:7", "window:112", "window:101", "window:113"}));
}

TEST(X11SourceCatalogTest, NormalizedMetadataFoldsCaseAndWhiteSpace) {
  EXPECT_EQ(X11SourceCatalog::normalizedMetadataValue(std::nullopt), "");
  EXPECT_EQ(X11SourceCatalog::normalizedMetadataValue(" \n "), "");
  EXPECT_EQ(X11SourceCatalog::normalizedMetadataValue("  Display 2   BACKSTOP "), "display 2 backstop");
  EXPECT_EQ(X11SourceCatalog::normalizedMetadataValue("\u00c9cran\u00a0\u2003Deux"), "\u00e9cran deux");
}

TEST(X11SourceCatalogTest, TitlesAreTrimmedShortenedOrReplaced) {
  const std::string sixty(60, 't');
  const std::string flags = "\U0001F1E9\U0001F1EA";  // one character of 8 bytes
  struct Case {
    std::optional<std::string> title;
    std::string expected;
  } cases[] = {
      {sixty, sixty},
      {sixty + "u", std::string(57, 't') + "..."},
      {"  " + sixty + "\n", sixty},
      {"   ", "Window 42"},
      {std::nullopt, "Window 42"},
      {[&] {
         std::string text;
         for (int i = 0; i < 61; ++i) text += flags;
         return text;
       }(),
       [&] {
         std::string text;
         for (int i = 0; i < 57; ++i) text += flags;
         return text + "...";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.value_or("<none>"));
    EXPECT_EQ(X11SourceCatalog::sanitizedTitle(c.title, "Window 42"), c.expected);
  }
}

TEST(X11SourceCatalogTest, WindowsAreOrderedByApplicationThenTitleIgnoringCase) {
  const std::vector<CaptureSourceOption> options = X11SourceCatalog::sourcesFrom(
      laptop({window(1, "Beta", "b"), window(2, "alpha", "zeta"), window(3, "alpha", "Alpha"),
              window(4, "foo", "b"), window(5, "Foo", "a")}),
      ownRule());
  // foo and Foo are equal to the order: they keep the order they were reported in, titles unread.
  EXPECT_EQ(ids(options), (std::vector<std::string>{"display:7", "window:3", "window:2", "window:1", "window:4",
                                                    "window:5"}));
}

TEST(X11SourceCatalogTest, AWindowOptionCarriesItsApplicationAndFlippedFrame) {
  X11CatalogContent content{{display(1, {0, 0, 1728, 1117}, true)},
                            {window(9, "Editor", "Notes", {100, 50, 800, 600}), window(10, "Editor", "", {0, 0, 0, 0})},
                            std::nullopt};
  const std::vector<CaptureSourceOption> options = X11SourceCatalog::sourcesFrom(content, ownRule());
  ASSERT_EQ(options.size(), 2u);
  const CaptureSourceOption& notes = options[1];
  EXPECT_EQ(notes.id, "window:9");
  EXPECT_EQ(notes.kind, CaptureSourceOption::Kind::window);
  EXPECT_EQ(notes.pickerLabel(), "Notes (Editor)");
  EXPECT_EQ(notes.target, RecordingTarget::window("9"));
  EXPECT_EQ(notes.captureBounds, (Rect2D{100, 467, 800, 600}));
  EXPECT_EQ(notes.applicationName, "Editor");
  EXPECT_EQ(notes.bundleIdentifier, "Editor");
  EXPECT_EQ(notes.processIdentifier, 100);
}

TEST(X11SourceCatalogTest, WindowBoundsNeedAUsableFrame) {
  using CaptureSourceGeometry::logicalWindowBounds;
  EXPECT_EQ(logicalWindowBounds({100, 50, 800, 600}, 1117.0), (Rect2D{100, 467, 800, 600}));
  EXPECT_EQ(logicalWindowBounds({100, 50, 800, 600}, std::nullopt), (Rect2D{100, 50, 800, 600}));
  EXPECT_EQ(logicalWindowBounds({100, 50, 800, 600}, 0.0), (Rect2D{100, 50, 800, 600}));
  EXPECT_EQ(logicalWindowBounds({0, 0, 0, 600}, 1117.0), std::nullopt);
  EXPECT_EQ(logicalWindowBounds({0, 0, INFINITY, 600}, 1117.0), std::nullopt);
}

TEST(X11SourceCatalogTest, AFailingServerGivesItsErrorAndNoList) {
  X11SourceCatalog catalog(ownRule(), []() -> X11CatalogContent { throw std::runtime_error("no X server"); });
  EXPECT_THROW(
      {
        try {
          catalog.loadSources();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "no X server");
          throw;
        }
      },
      std::runtime_error);
}

TEST(X11SourceCatalogTest, AServerSlowerThanFiveSecondsTimesOut) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  X11SourceCatalog catalog(ownRule(), [released] {
    // Six seconds, or until the test ends.
    released.wait_for(std::chrono::seconds(6));
    return X11CatalogContent{};
  });
  try {
    catalog.loadSources();
    ADD_FAILURE() << "a list came back";
  } catch (const XcbAsyncBridgeError& error) {
    EXPECT_STREQ(error.what(), "Loading shareable capture content timed out after 5.0 seconds.");
  }
  release.set_value();
}

// A window on the test desktop with a title and, optionally, a window type.
class TitledWindow {
 public:
  TitledWindow(Rect2D frame, const std::string& windowClass, const std::string& title, const char* type = nullptr)
      : window_(frame, 0x3366AA, windowClass), display_(desktop::connectToDisplay(std::nullopt)) {
    xcb_connection_t* connection = display_.connection.get();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_.id(),
                        desktop::internAtom(connection, "_NET_WM_NAME"), desktop::internAtom(connection, "UTF8_STRING"),
                        8, static_cast<std::uint32_t>(title.size()), title.data());
    if (type != nullptr) {
      const xcb_atom_t value = desktop::internAtom(connection, type);
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_.id(),
                          desktop::internAtom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &value);
    }
    const desktop::XcbReplyPtr<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }
  std::string id() const { return "window:" + std::to_string(window_.id()); }

 private:
  zividadaz::testing::TestX11Window window_;
  desktop::XcbDisplayConnection display_;
};

const CaptureSourceOption* find(const std::vector<CaptureSourceOption>& options, const std::string& id) {
  for (const CaptureSourceOption& option : options) {
    if (option.id == id) return &option;
  }
  return nullptr;
}

TEST(X11SourceCatalogTest, ListsTheWindowsOfTheTestDesktop) {
  const TitledWindow square({300, 200, 80, 80}, "CatalogSquare", "Square window");
  const TitledWindow narrow({400, 200, 79, 200}, "CatalogSquare", "Narrow window");
  const TitledWindow own({500, 200, 200, 200}, "CatalogOwn", "Own window");
  const TitledWindow dock({0, 0, 400, 100}, "CatalogDock", "Panel", "_NET_WM_WINDOW_TYPE_DOCK");
  // The test windows carry this process's id: only the class names the "own" application here.
  X11SourceCatalog catalog(CaptureApplicationExclusionRule{{"CatalogOwn"}, {}});
  const std::vector<CaptureSourceOption> options = catalog.loadSources();

  ASSERT_FALSE(options.empty());
  EXPECT_EQ(options.front().kind, CaptureSourceOption::Kind::display);
  EXPECT_EQ(options.front().title, "Display " + std::get<RecordingTarget::Display>(options.front().target.value).displayID);
  const CaptureSourceOption* listed = find(options, square.id());
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->pickerLabel(), "Square window (CatalogSquare)");
  const double height = options.front().captureBounds->height;
  EXPECT_EQ(listed->captureBounds, (Rect2D{300, height - 280, 80, 80}));
  EXPECT_EQ(find(options, narrow.id()), nullptr);
  EXPECT_EQ(find(options, own.id()), nullptr);
  EXPECT_EQ(find(options, dock.id()), nullptr);
}

}  // namespace x11_source_catalog_test
}  // namespace zividadaz::app
