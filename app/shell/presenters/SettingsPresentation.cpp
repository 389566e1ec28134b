#include "app/shell/presenters/SettingsPresentation.h"

namespace zividadaz::app {

SettingsPresentation::PermissionRow SettingsPresentation::permissionRow(PermissionState state) {
  switch (state) {
    case PermissionState::granted:
      return {"Allowed", StudioBadgeTone::success, "Settings", StudioUtilityButtonTone::subtle, false};
    case PermissionState::denied:
      return {"Not Allowed", StudioBadgeTone::warning, "Settings", StudioUtilityButtonTone::accent, false};
    case PermissionState::unknown:
      break;
  }
  return {"Not Set", StudioBadgeTone::neutral, "Grant", StudioUtilityButtonTone::accent, true};
}

SettingsPresentation::PermissionBadge SettingsPresentation::permissionBadge(PermissionState screen,
                                                                            PermissionState microphone,
                                                                            bool includeMicrophone) {
  if (screen != PermissionState::granted) return {"Screen access needed", StudioBadgeTone::warning};
  if (includeMicrophone && microphone != PermissionState::granted) {
    return {"Microphone access needed", StudioBadgeTone::warning};
  }
  return {std::nullopt, StudioBadgeTone::neutral};
}

}  // namespace zividadaz::app
