#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace zividadaz::app {

// Logs the extra-audio files the preview's sound leaves out because they are missing, once per
// path and only after the path has stood unchanged for a moment: while a path is typed, every
// keystroke names a missing file, and a line per keystroke would bury the one that matters.
// Main thread.
class MissingAudioFileLog : public QObject {
 public:
  using Sink = std::function<void(const std::filesystem::path&)>;

  static constexpr std::chrono::milliseconds kSettleDelay{1000};

  // `sink` writes one missing file's line (by default the renderer's recoverable-failure log).
  explicit MissingAudioFileLog(Sink sink = {}, std::chrono::milliseconds settleDelay = kSettleDelay,
                               QObject* parent = nullptr);

  // The files missing from the latest sound; they replace those noted before and are logged
  // once no other list has come for the settle delay. A path logged before is not logged again.
  void note(std::vector<std::filesystem::path> missing);

 private:
  void logSettled();

  Sink sink_;
  QTimer settle_;
  std::vector<std::filesystem::path> pending_;
  std::set<std::filesystem::path> logged_;
};

}  // namespace zividadaz::app
