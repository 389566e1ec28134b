#pragma once

#include <optional>
#include <string>

#include "app/design/controls/StudioBadgeLook.h"
#include "app/design/controls/StudioButtonLook.h"
#include "app/recorder/model/RecorderAppModel.h"

namespace zividadaz::app {

// What the settings window's Permissions card shows, from the recorder's published permissions.
struct SettingsPresentation {
  using PermissionState = RecorderAppModel::PermissionState;

  // One permission's row: its status and its one button.
  struct PermissionRow {
    std::string statusText;
    StudioBadgeTone statusTone = StudioBadgeTone::neutral;
    std::string buttonTitle;
    StudioUtilityButtonTone buttonTone = StudioUtilityButtonTone::subtle;
    // An unknown permission is asked for; a known one sends the user to the desktop's settings.
    bool requestsPermission = false;

    friend bool operator==(const PermissionRow&, const PermissionRow&) = default;
  };

  // The card's badge; no title means no badge.
  struct PermissionBadge {
    std::optional<std::string> title;
    StudioBadgeTone tone = StudioBadgeTone::neutral;

    friend bool operator==(const PermissionBadge&, const PermissionBadge&) = default;
  };

  static PermissionRow permissionRow(PermissionState state);
  static PermissionBadge permissionBadge(PermissionState screen, PermissionState microphone, bool includeMicrophone);
};

}  // namespace zividadaz::app
