#pragma once

#include <optional>
#include <string>

#include "engine/capture/stream/ScreenCapturePermissionProviding.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {

// X11 has no screen-recording permission: access is granted when the display answers and a 1 × 1
// grab of its root window succeeds. A Wayland session without X11 access is denied. Nothing ever
// prompts, so a request is one more look. A failed look writes one "hasAccess.probe" line on
// standard error. No state; any thread may call.
class X11ScreenCapturePermissionProvider final : public ScreenCapturePermissionProviding {
 public:
  // `displayName`: nullopt looks at the display $DISPLAY names.
  explicit X11ScreenCapturePermissionProvider(std::optional<std::string> displayName = std::nullopt);

  bool hasAccess() override;
  bool requestAccessIfNeeded() override;

 private:
  std::optional<std::string> displayName_;
  RecoverableFailureLog log_;
};

}  // namespace zividadaz
