#pragma once

#include <memory>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "engine/services/BrandKitStore.h"
#include "engine/services/CapabilityServicing.h"

namespace zividadaz::app {

// What an editor workspace of the application talks to: the shell's capability service and
// brand-kit library, the recording's own player with the preview drawn by the export's compositor,
// and the preview's sound on the system's default output through Qt Multimedia. The one place the
// shell takes a workspace's collaborators from; tests and benchmarks script their own.
EditorWorkspaceServices applicationWorkspaceServices(std::shared_ptr<const CapabilityServicing> capabilityService,
                                                     std::shared_ptr<BrandKitStore> brandKitStore);

}  // namespace zividadaz::app
