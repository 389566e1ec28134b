#include "app/recorder/model/EditorWorkspaceBuilder.h"

#include <chrono>
#include <utility>

#include "engine/services/SystemCapabilityService.h"

namespace zividadaz::app {

PreparedEditorWorkspace EditorWorkspaceBuilder::prepare(std::unique_ptr<ObservableEditorSession> session) const {
  EditorWorkspaceServices services;
  if (makeServices) {
    services = makeServices();
  } else {
    services.capabilityService = std::make_shared<SystemCapabilityService>();
  }
  return PreparedEditorWorkspace::prepare(std::move(session), renderer(), kPreviewFPS, std::move(services));
}

std::unique_ptr<EditorWorkspaceModel> EditorWorkspaceBuilder::build(PreparedEditorWorkspace&& prepared) {
  return std::make_unique<EditorWorkspaceModel>(std::move(prepared));
}

std::unique_ptr<EditorWorkspaceModel> EditorWorkspaceBuilder::build(
    std::unique_ptr<ObservableEditorSession> session) const {
  return build(prepare(std::move(session)));
}

EffectGraphRenderer EditorWorkspaceBuilder::renderer() {
  return EffectGraphRenderer(CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12}),
                             CursorRenderer(), TypingRenderer(), FramingRenderer(), MotionBlurEngine());
}

EditorWorkspaceBuilder EditorWorkspaceBuilder::standard(const AppFolders& folders) {
  return {.makeServices = [brandKits = BrandKitStore::defaultStorePath(folders)] {
    EditorWorkspaceServices services;
    services.capabilityService = std::make_shared<SystemCapabilityService>();
    services.brandKitStore =
        std::make_shared<BrandKitStore>(brandKits, [] { return std::chrono::system_clock::now(); });
    return services;
  }};
}

}  // namespace zividadaz::app
