#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/EditorWorkspaceBuilder.h"
#include "engine/services/SystemCapabilityService.h"

// The editor workspace the benchmarks of the app's views time, built as the application builds it.
namespace zividadaz::bench {

// The application's workspace over `session` (its renderer and preview rate). With `drawPreview`
// off no preview picture is drawn, so only the views' own drawing is timed.
inline std::unique_ptr<app::EditorWorkspaceModel> openWorkspace(EditorSession session, bool drawPreview) {
  const app::EditorWorkspaceBuilder builder{.makeServices = [drawPreview] {
    app::EditorWorkspaceServices services;
    services.capabilityService = std::make_shared<SystemCapabilityService>();
    services.drawPreview = drawPreview;
    return services;
  }};
  return builder.build(std::make_unique<ObservableEditorSession>(std::move(session)));
}

// Turns the event loop until `done` holds; false once `limit` has passed without it.
inline bool turnEventsUntil(const std::function<bool()>& done,
                            std::chrono::steady_clock::duration limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The preview pictures of a workspace, drawn for a canvas of 960 by 540 as the preview stage has
// them once it told its size.
class PreviewPictures {
 public:
  explicit PreviewPictures(app::EditorWorkspaceModel& model) : mailbox_(model.previewFrameMailbox()) {
    model.setPreviewCanvasSize(&canvas_, 960, 540);
  }

  // The number of the newest picture (0 before the first).
  std::uint64_t newest() const {
    const auto picture = mailbox_->newerThan(0);
    return picture ? picture->number : 0;
  }
  // Waits for a picture newer than `seen`; false after `limit`.
  bool waitForNewerThan(std::uint64_t seen, std::chrono::steady_clock::duration limit = std::chrono::seconds(10)) {
    return turnEventsUntil([&] { return mailbox_->newerThan(seen).has_value(); }, limit);
  }

 private:
  std::shared_ptr<render::PreviewFrameMailbox> mailbox_;
  QObject canvas_;
};

}  // namespace zividadaz::bench
