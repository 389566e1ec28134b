#include "app/editor/preview/MissingAudioFileLog.h"

#include <utility>

#include "engine/render/composition/EffectBakingLog.h"

namespace zividadaz::app {

MissingAudioFileLog::MissingAudioFileLog(Sink sink, std::chrono::milliseconds settleDelay, QObject* parent)
    : QObject(parent), sink_(std::move(sink)) {
  if (!sink_) {
    // The line the export writes for the same file.
    sink_ = [](const std::filesystem::path& file) {
      logEffectBakingRecoverableFailure("makeEditedComposition.extraAudioMissing", "Extra audio overlay file is missing.",
                                        {{"path", file.string()}});
    };
  }
  settle_.setSingleShot(true);
  settle_.setInterval(settleDelay);
  connect(&settle_, &QTimer::timeout, this, &MissingAudioFileLog::logSettled);
}

void MissingAudioFileLog::note(std::vector<std::filesystem::path> missing) {
  pending_ = std::move(missing);
  if (pending_.empty()) {
    settle_.stop();
    return;
  }
  settle_.start();
}

void MissingAudioFileLog::logSettled() {
  for (const std::filesystem::path& file : std::exchange(pending_, {})) {
    if (logged_.insert(file).second) sink_(file);
  }
}

}  // namespace zividadaz::app
