#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/capture/CaptureSourceCataloging.h"
#include "app/recorder/x11/X11CatalogContent.h"
#include "engine/capture/model/CaptureApplicationExclusionRule.h"
#include "engine/support/threads/BlockingCallRunner.h"

namespace zividadaz::app {

// The capturable displays and windows of the X server: each call asks again, on a worker, and
// gives up after 5 seconds with "Loading shareable capture content timed out after 5.0
// seconds.". An application's identifier is the class part of WM_CLASS (also shown as its name)
// and its process _NET_WM_PID; the application's own windows are never listed. Any thread. A query
// still running when the catalog goes (an X server that never answers) is waited for within
// `BlockingCallRunner`'s shutdown bound, then logged and left behind.
class X11SourceCatalog final : public CaptureSourceCataloging {
 public:
  using ContentSource = std::function<X11CatalogContent()>;

  static constexpr double kContentTimeoutSeconds = 5;
  static constexpr const char* kContentOperation = "Loading shareable capture content";

  explicit X11SourceCatalog(CaptureApplicationExclusionRule applicationExclusionRule,
                            ContentSource contentSource = queryCatalogContent);
  ~X11SourceCatalog() override;
  X11SourceCatalog(const X11SourceCatalog&) = delete;
  X11SourceCatalog& operator=(const X11SourceCatalog&) = delete;

  // Displays in ascending number, then the listed windows by application name and title. Throws
  // the content's error, or the time-out; never a partial list.
  std::vector<CaptureSourceOption> loadSources() override;

  // The options of one answer of the X server.
  static std::vector<CaptureSourceOption> sourcesFrom(const X11CatalogContent& content,
                                                      const CaptureApplicationExclusionRule& rule);
  // Trimmed, lower-cased, inner white space runs folded into one blank; "" for none.
  static std::string normalizedMetadataValue(const std::optional<std::string>& value);
  // Trimmed; `fallback` when empty; 57 characters and "..." when longer than 60.
  static std::string sanitizedTitle(const std::optional<std::string>& title, const std::string& fallback);

 private:
  CaptureApplicationExclusionRule rule_;
  ContentSource contentSource_;
  BlockingCallRunner queries_;  // last: its calls hold copies of what they use
};

}  // namespace zividadaz::app
