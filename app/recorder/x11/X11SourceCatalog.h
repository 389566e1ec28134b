#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/recorder/capture/CaptureSourceCataloging.h"
#include "app/recorder/x11/X11CatalogContent.h"
#include "engine/capture/model/CaptureApplicationExclusionRule.h"

namespace zividadaz::app {

// The capturable displays and windows of the X server: each call asks again, on a worker, and
// gives up after 5 seconds with "Loading shareable capture content timed out after 5.0
// seconds.". An application's identifier is the class part of WM_CLASS (also shown as its name)
// and its process _NET_WM_PID; the application's own windows are never listed. Any thread.
class X11SourceCatalog final : public CaptureSourceCataloging {
 public:
  using ContentSource = std::function<X11CatalogContent()>;

  static constexpr double kContentTimeoutSeconds = 5;
  static constexpr const char* kContentOperation = "Loading shareable capture content";

  explicit X11SourceCatalog(CaptureApplicationExclusionRule applicationExclusionRule,
                            ContentSource contentSource = queryCatalogContent);
  // Waits for queries still running after their callers gave up.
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
  struct Worker {
    std::shared_ptr<std::atomic<bool>> finished;
    std::jthread thread;
  };

  CaptureApplicationExclusionRule rule_;
  ContentSource contentSource_;
  std::mutex mutex_;
  std::vector<Worker> workers_;
};

}  // namespace zividadaz::app
