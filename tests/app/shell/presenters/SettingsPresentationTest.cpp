// The Permissions card of the settings: each permission's row and the card's badge.
#include <gtest/gtest.h>

#include "app/shell/presenters/SettingsPresentation.h"

namespace zividadaz::app {
namespace settings_presentation_test {

using State = RecorderAppModel::PermissionState;

TEST(SettingsPresentationTest, EachPermissionStateHasItsRow) {
  using Row = SettingsPresentation::PermissionRow;
  EXPECT_EQ(SettingsPresentation::permissionRow(State::unknown),
            (Row{"Not Set", StudioBadgeTone::neutral, "Grant", StudioUtilityButtonTone::accent, true}));
  EXPECT_EQ(SettingsPresentation::permissionRow(State::granted),
            (Row{"Allowed", StudioBadgeTone::success, "Settings", StudioUtilityButtonTone::subtle, false}));
  EXPECT_EQ(SettingsPresentation::permissionRow(State::denied),
            (Row{"Not Allowed", StudioBadgeTone::warning, "Settings", StudioUtilityButtonTone::accent, false}));
}

TEST(SettingsPresentationTest, TheBadgeNamesTheFirstMissingAccessThatMatters) {
  struct Case {
    const char* name;
    State screen;
    State microphone;
    bool includeMicrophone;
    std::optional<std::string> title;
  };
  const std::vector<Case> cases = {
      {"both unknown", State::unknown, State::unknown, true, "Screen access needed"},
      {"screen denied", State::denied, State::granted, false, "Screen access needed"},
      {"microphone denied and included", State::granted, State::denied, true, "Microphone access needed"},
      {"microphone denied, not included", State::granted, State::denied, false, std::nullopt},
      {"all granted", State::granted, State::granted, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto badge = SettingsPresentation::permissionBadge(c.screen, c.microphone, c.includeMicrophone);
    EXPECT_EQ(badge.title, c.title);
    EXPECT_EQ(badge.tone, c.title ? StudioBadgeTone::warning : StudioBadgeTone::neutral);
  }
}

}  // namespace settings_presentation_test
}  // namespace zividadaz::app
