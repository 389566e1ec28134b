#include "app/editor/workspace/ApplicationWorkspaceServices.h"

#include <utility>

#include "app/editor/preview/QtPreviewAudioOutput.h"

namespace zividadaz::app {

EditorWorkspaceServices applicationWorkspaceServices(std::shared_ptr<const CapabilityServicing> capabilityService,
                                                     std::shared_ptr<BrandKitStore> brandKitStore) {
  EditorWorkspaceServices services;
  services.capabilityService = std::move(capabilityService);
  services.brandKitStore = std::move(brandKitStore);
  // No scripted player: the movie's own one, made when the preview is drawn.
  services.drawPreview = true;
  // Opened when playback first needs sound; a device that cannot be opened leaves the preview
  // silent on the monotonic clock (the player logs it once).
  services.openAudioOutput = [] { return std::make_unique<QtPreviewAudioOutput>(); };
  return services;
}

}  // namespace zividadaz::app
