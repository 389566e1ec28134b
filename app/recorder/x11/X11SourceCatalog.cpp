#include "app/recorder/x11/X11SourceCatalog.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "app/recorder/x11/CaptureSourceGeometry.h"
#include "app/recorder/x11/X11Screens.h"
#include "engine/capture/stream/XcbAsyncBridge.h"
#include "engine/support/text/Graphemes.h"
#include "engine/support/text/NameCollator.h"
#include "engine/support/values/StableSort.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz::app {

namespace {

constexpr double kMinimumWindowSide = 80;
constexpr std::size_t kLongestTitle = 60;
constexpr std::size_t kShortenedTitle = 57;

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The display's bounds in global points: the screen's frame, else its own frame flipped against
// the primary's height, else its size at the origin (each side at least 2).
Rect2D displayBounds(const desktop::XcbDisplay& display, const X11Screens& screens) {
  if (const X11Screen* screen = screens.screenFor(std::to_string(display.displayID));
      screen != nullptr && CaptureSourceGeometry::isUsable(screen->frame)) {
    return screen->frame;
  }
  if (CaptureSourceGeometry::isUsable(display.frame)) {
    return *CaptureSourceGeometry::logicalWindowBounds(display.frame, screens.mainDisplayHeight());
  }
  return Rect2D{0, 0, std::max(2.0, static_cast<double>(display.pixelsWide)),
                std::max(2.0, static_cast<double>(display.pixelsHigh))};
}

CaptureSourceOption displayOption(const desktop::XcbDisplay& display, const X11Screens& screens) {
  const std::string number = std::to_string(display.displayID);
  return CaptureSourceOption{"display:" + number,
                             CaptureSourceOption::Kind::display,
                             "Display " + number,
                             std::to_string(display.pixelsWide) + "x" + std::to_string(display.pixelsHigh),
                             RecordingTarget::display(number),
                             displayBounds(display, screens),
                             std::nullopt,
                             std::nullopt};
}

bool isListed(const X11CatalogWindow& listed, const CaptureApplicationExclusionRule& rule) {
  const desktop::XcbWindow& window = listed.window;
  if (rule.excludes(window.applicationID, window.processID)) return false;
  if (!listed.onScreen || window.frame.width < kMinimumWindowSide || window.frame.height < kMinimumWindowSide) {
    return false;
  }
  // The application's name and identifier are both its WM_CLASS class on X11.
  if (X11SourceCatalog::normalizedMetadataValue(window.applicationID).empty()) return false;
  const std::string title = X11SourceCatalog::normalizedMetadataValue(listed.title);
  if (startsWith(title, "display ") && (endsWith(title, " backstop") || endsWith(title, " backdrop"))) return false;
  // The desktop's own backdrop and panels.
  return !listed.isDesktopOrDock;
}

CaptureSourceOption windowOption(const X11CatalogWindow& listed, const X11Screens& screens) {
  const desktop::XcbWindow& window = listed.window;
  const std::string number = std::to_string(window.windowID);
  const std::string application = window.applicationID.value_or("");
  // The frame relative to the primary's top-left corner, as the geometry expects it.
  const Vec2 primaryTop = screens.primaryTopLeftInRoot();
  const Rect2D frame{window.frame.x - primaryTop.x, window.frame.y - primaryTop.y, window.frame.width,
                     window.frame.height};
  return CaptureSourceOption{"window:" + number,
                             CaptureSourceOption::Kind::window,
                             X11SourceCatalog::sanitizedTitle(listed.title, "Window " + number),
                             application,
                             RecordingTarget::window(number),
                             CaptureSourceGeometry::logicalWindowBounds(frame, screens.mainDisplayHeight()),
                             application,
                             application,
                             window.processID};
}

}  // namespace

X11SourceCatalog::X11SourceCatalog(CaptureApplicationExclusionRule applicationExclusionRule,
                                   ContentSource contentSource)
    : rule_(std::move(applicationExclusionRule)),
      contentSource_(std::move(contentSource)),
      queries_(RecoverableFailureLog("ZividadazApp", "X11SourceCatalog")) {}

X11SourceCatalog::~X11SourceCatalog() = default;

std::vector<CaptureSourceOption> X11SourceCatalog::loadSources() {
  const X11CatalogContent content = XcbAsyncBridge::awaitResult<X11CatalogContent>(
      kContentOperation, kContentTimeoutSeconds,
      [this](OneShotCompletion<X11CatalogContent> completion) {
        queries_.start(
            "source-catalog", [source = contentSource_](std::stop_token) { return source(); }, std::move(completion));
      },
      std::stop_token());
  return sourcesFrom(content, rule_);
}

std::vector<CaptureSourceOption> X11SourceCatalog::sourcesFrom(const X11CatalogContent& content,
                                                               const CaptureApplicationExclusionRule& rule) {
  const X11Screens screens(content.displays, content.workArea);
  std::vector<desktop::XcbDisplay> displays = content.displays;
  std::stable_sort(displays.begin(), displays.end(),
                   [](const auto& a, const auto& b) { return a.displayID < b.displayID; });
  std::vector<CaptureSourceOption> options;
  options.reserve(displays.size() + content.windows.size());
  for (const desktop::XcbDisplay& display : displays) options.push_back(displayOption(display, screens));

  std::vector<const X11CatalogWindow*> windows;
  for (const X11CatalogWindow& window : content.windows) {
    if (isListed(window, rule)) windows.push_back(&window);
  }
  const NameCollator collator;
  sortStably(windows, [&collator](const X11CatalogWindow* a, const X11CatalogWindow* b) {
    const std::string nameA = a->window.applicationID.value_or("");
    const std::string nameB = b->window.applicationID.value_or("");
    if (nameA != nameB) return collator.ascending(nameA, nameB);
    return collator.ascending(a->title.value_or(""), b->title.value_or(""));
  });
  for (const X11CatalogWindow* window : windows) options.push_back(windowOption(*window, screens));
  return options;
}

std::string X11SourceCatalog::normalizedMetadataValue(const std::optional<std::string>& value) {
  if (!value) return {};
  const std::string trimmed = trimmingWhitespaceAndNewlines(*value);
  if (trimmed.empty()) return {};
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(trimmed);
  text.toLower(icu::Locale::getRoot());
  icu::UnicodeString folded;
  bool pendingBlank = false;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    i += U16_LENGTH(c);
    if (u_isUWhiteSpace(c)) {
      pendingBlank = true;
      continue;
    }
    if (pendingBlank && !folded.isEmpty()) folded.append(u' ');
    pendingBlank = false;
    folded.append(c);
  }
  std::string result;
  folded.toUTF8String(result);
  return result;
}

std::string X11SourceCatalog::sanitizedTitle(const std::optional<std::string>& title, const std::string& fallback) {
  std::string trimmed = trimmingWhitespaceAndNewlines(title.value_or(""));
  if (trimmed.empty()) return fallback;
  if (graphemeCount(trimmed) <= kLongestTitle) return trimmed;
  return graphemePrefix(trimmed, kShortenedTitle) + "...";
}

}  // namespace zividadaz::app
