#include "app/recorder/windows/RecordingControlStripModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr const char* kStripModelOwner = "RecordingControlStripModel";

}  // namespace

RecordingControlStripModel::RecordingControlStripModel(QString sourceTitle, std::function<void()> stopAction,
                                                       Clock now, QObject* parent)
    : QObject(parent),
      sourceTitle_(std::move(sourceTitle)),
      stopAction_(std::move(stopAction)),
      now_(std::move(now)),
      startedAt_(now_()) {
  assertMainThread(kStripModelOwner);
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
  tick();
}

std::string RecordingControlStripModel::elapsedLabel(std::chrono::system_clock::time_point startedAt,
                                                     std::chrono::system_clock::time_point now) {
  const auto whole = std::chrono::floor<std::chrono::seconds>(now - startedAt).count();
  const auto seconds = static_cast<std::int64_t>(whole < 0 ? 0 : whole);
  char text[48];
  if (seconds < 3600) {
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>((seconds / 60) % 60), static_cast<long long>(seconds % 60));
  }
  return text;
}

void RecordingControlStripModel::stop() {
  assertMainThread(kStripModelOwner);
  if (stopAction_) stopAction_();
}

bool RecordingControlStripModel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close) return QObject::eventFilter(watched, event);
  event->ignore();
  // After the close has been answered: the stop closes this strip itself.
  QMetaObject::invokeMethod(this, &RecordingControlStripModel::stop, Qt::QueuedConnection);
  return true;
}

void RecordingControlStripModel::tick() {
  const auto now = now_();
  const QString text = QString::fromStdString(elapsedLabel(startedAt_, now));
  if (text != elapsedText_) {
    elapsedText_ = text;
    emit elapsedTextChanged();
  }
  // The next whole second counted from the start.
  const auto elapsed = now - startedAt_;
  const auto next = std::chrono::floor<std::chrono::seconds>(elapsed) + std::chrono::seconds(1);
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - elapsed);
  timer_.start(std::max<std::chrono::milliseconds>(wait, std::chrono::milliseconds(1)));
}

}  // namespace zividadaz::app
