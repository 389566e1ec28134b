// The launcher's decisions over hand-made model states: the source row, the mode buttons, the
// display menu and the area it arms (including an area moved from one display to another), the
// rails, the chips, the exclusions and what stays enabled while capture is locked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/shell/presenters/RecordingLauncherPresenter.h"
#include "tests/support/TestUuids.h"

namespace zividadaz::app {
namespace recording_launcher_presenter_test {

namespace presenter = RecordingLauncherPresenter;
using Kind = CaptureSourceOption::Kind;
using Mode = RecordingLauncherCaptureMode;

CaptureSourceOption display(const std::string& number, std::optional<Rect2D> bounds, std::string subtitle = "") {
  CaptureSourceOption option;
  option.id = "display:" + number;
  option.kind = Kind::display;
  option.title = "Display " + number;
  option.subtitle = std::move(subtitle);
  option.target = RecordingTarget::display(number);
  option.captureBounds = bounds;
  return option;
}

CaptureSourceOption window(const std::string& number, const std::string& application) {
  CaptureSourceOption option;
  option.id = "window:" + number;
  option.kind = Kind::window;
  option.title = "Window " + number;
  option.subtitle = application;
  option.target = RecordingTarget::window(number);
  return option;
}

const Rect2D kBoundsA{0, 0, 1920, 1080};
const Rect2D kBoundsB{1920, 0, 1280, 1024};

// Displays A ("display:1") and B ("display:2") and a window of "Notes", nothing selected.
RecordingLauncherState listed() {
  RecordingLauncherState state;
  state.availableSources = {display("1", kBoundsA), display("2", kBoundsB), window("7", "Notes")};
  return state;
}

// `state` with `id` selected (and armed, as the model does in source mode).
RecordingLauncherState selecting(RecordingLauncherState state, const std::string& id) {
  state.selectedSourceID = id;
  for (const CaptureSourceOption& source : state.availableSources) {
    if (source.id == id) state.selectedSource = source;
  }
  state.armedCaptureSource = state.selectedSource;
  return state;
}

// `state` in area mode with an area armed on `displayID`.
RecordingLauncherState armingArea(RecordingLauncherState state, const std::string& displayID, Rect2D rect) {
  state.captureMode = Mode::area;
  state.selectedArea = RecordingLauncherAreaSelection{displayID, "Display " + displayID, rect};
  return state;
}

TEST(RecordingLauncherPresenterTest, SourceRowReadsTheSelectionAndTheArmedSource) {
  RecordingLauncherState oneSource;
  oneSource.availableSources = {display("1", kBoundsA)};
  RecordingLauncherState areaArmed = armingArea(selecting(listed(), "display:1"), "1", Rect2D{0, 0, 1280, 720});
  CaptureSourceOption armedArea;
  armedArea.id = "area:1";
  armedArea.kind = Kind::area;
  armedArea.title = "Display 1 Area";
  armedArea.subtitle = "1280 x 720";
  armedArea.target = RecordingTarget::area("1", Rect2D{0, 0, 1280, 720});
  areaArmed.armedCaptureSource = armedArea;
  RecordingLauncherState stale = listed();
  stale.selectedSourceID = "display:9";

  const struct {
    const char* name;
    RecordingLauncherState state;
    LauncherSelectorLabel expected;
  } cases[] = {
      {"no sources", RecordingLauncherState{},
       {PaletteColor::warning, "display.2", "Choose a source", "No sources available"}},
      {"three sources, none armed", listed(),
       {PaletteColor::warning, "display.2", "Choose a source", "Choose from 3 sources."}},
      {"one source, none armed", oneSource,
       {PaletteColor::warning, "display.2", "Choose a source", "Choose from 1 source."}},
      {"display without subtitle", selecting(listed(), "display:1"),
       {PaletteColor::accentStrong, "display", "Display 1", "Screen ready"}},
      {"window of Notes", selecting(listed(), "window:7"),
       {PaletteColor::accentStrong, "macwindow", "Window 7", "Window \u2022 Notes"}},
      {"selected id no longer listed", stale,
       {PaletteColor::warning, "display.2", "Choose a source", "Choose from 3 sources."}},
      {"area armed", areaArmed, {PaletteColor::accentStrong, "display", "Display 1", "Area \u2022 1280 x 720"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(presenter::sourceRow(row.state), row.expected);
  }
}

TEST(RecordingLauncherPresenterTest, SourceButtonPicksTheFirstSourceOnlyWhenNoneIsSelected) {
  EXPECT_EQ(presenter::sourceIDForSourceMode(listed()), "display:1");
  EXPECT_EQ(presenter::sourceIDForSourceMode(RecordingLauncherState{}), "");
  EXPECT_EQ(presenter::sourceIDForSourceMode(selecting(listed(), "window:7")), std::nullopt);

  const auto buttons = presenter::modeButtons(armingArea(listed(), "1", kBoundsA));
  EXPECT_EQ(buttons[0].title, "Source");
  EXPECT_FALSE(buttons[0].isSelected);
  EXPECT_EQ(buttons[1].title, "Area");
  EXPECT_TRUE(buttons[1].isSelected);
}

TEST(RecordingLauncherPresenterTest, DisplayMenuStartsOnThePreferredDisplay) {
  RecordingLauncherState areaOnB = selecting(listed(), "display:2");
  areaOnB.captureMode = Mode::area;
  RecordingLauncherState windowSelected = selecting(listed(), "window:7");
  windowSelected.captureMode = Mode::area;
  RecordingLauncherState noDisplays;
  noDisplays.availableSources = {window("7", "Notes")};
  noDisplays.captureMode = Mode::area;

  const struct {
    const char* name;
    RecordingLauncherState state;
    std::optional<std::string> preferred;
    std::string title;
    std::string subtitle;
    std::string buttonTitle;
    bool selectAreaEnabled;
    bool menuEnabled;
  } cases[] = {
      {"selected display B", areaOnB, "display:2", "Display 2", "Pick a display, then drag an area.", "Select Area",
       true, true},
      {"a window selected", windowSelected, "display:1", "Display 1", "Pick a display, then drag an area.",
       "Select Area", true, true},
      {"area armed on A", armingArea(areaOnB, "1", Rect2D{10, 20, 640, 480}), "display:1", "Display 1", "640 x 480",
       "Reselect Area", true, true},
      {"armed display gone", armingArea(areaOnB, "9", Rect2D{10, 20, 640, 480}), std::nullopt, "Display 9",
       "640 x 480", "Reselect Area", false, true},
      {"no displays", noDisplays, std::nullopt, "Choose a display", "Pick a display, then drag an area.",
       "Select Area", false, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::optional<CaptureSourceOption> preferred = presenter::preferredAreaDisplaySource(row.state);
    EXPECT_EQ(preferred ? std::optional(preferred->id) : std::nullopt, row.preferred);
    const LauncherSelectorLabel menu = presenter::displayMenu(row.state);
    EXPECT_EQ(menu.title, row.title);
    EXPECT_EQ(menu.subtitle, row.subtitle);
    EXPECT_EQ(menu.tint, PaletteColor::accentCool);
    EXPECT_EQ(presenter::selectAreaTitle(row.state), row.buttonTitle);
    const LauncherEnablement enabled = presenter::enablement(row.state, QString());
    EXPECT_EQ(enabled.selectArea, row.selectAreaEnabled);
    EXPECT_EQ(enabled.displayMenu, row.menuEnabled);
  }
  const std::vector<CaptureSourceOption> displays = presenter::displaySources(listed().availableSources);
  ASSERT_EQ(displays.size(), 2U);
  EXPECT_EQ(displays[0].id, "display:1");
  EXPECT_EQ(displays[1].id, "display:2");
}

TEST(RecordingLauncherPresenterTest, PickingADisplayArmsAnAreaThatLiesOnIt) {
  RecordingLauncherState withoutBounds = listed();
  withoutBounds.availableSources.push_back(display("3", std::nullopt));
  withoutBounds.availableSources.push_back(display("4", Rect2D{}));

  const struct {
    const char* name;
    RecordingLauncherState state;
    std::string picked;
    Rect2D expected;
  } cases[] = {
      {"no area: the display's bounds", listed(), "display:2", kBoundsB},
      {"no area, no bounds", withoutBounds, "display:3", presenter::kFallbackArea},
      {"no area, zero bounds", withoutBounds, "display:4", presenter::kFallbackArea},
      {"moved from A to B", armingArea(listed(), "1", Rect2D{100, 100, 400, 300}), "display:2",
       Rect2D{2020, 100, 400, 300}},
      {"moved from A to B, clamped into B", armingArea(listed(), "1", Rect2D{1700, 900, 400, 300}), "display:2",
       Rect2D{2800, 724, 400, 300}},
      {"moved back from B to A", armingArea(listed(), "2", Rect2D{2020, 100, 400, 300}), "display:1",
       Rect2D{100, 100, 400, 300}},
      {"larger than B: shrunk to it", armingArea(listed(), "1", Rect2D{0, 0, 1920, 1080}), "display:2", kBoundsB},
      {"negative size: standardised first", armingArea(listed(), "1", Rect2D{500, 400, -400, -300}), "display:2",
       Rect2D{2020, 100, 400, 300}},
      {"old display unknown: the new one's bounds", armingArea(listed(), "9", Rect2D{100, 100, 400, 300}),
       "display:2", kBoundsB},
      {"new display without bounds: kept", armingArea(withoutBounds, "1", Rect2D{100, 100, 400, 300}), "display:3",
       Rect2D{100, 100, 400, 300}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const CaptureSourceOption* picked = nullptr;
    for (const CaptureSourceOption& source : row.state.availableSources) {
      if (source.id == row.picked) picked = &source;
    }
    ASSERT_NE(picked, nullptr);
    const RecordingLauncherAreaSelection area = presenter::menuArea(row.state, *picked);
    EXPECT_EQ(area.rect, row.expected);
    EXPECT_EQ(area.displayID, row.picked.substr(row.picked.find(':') + 1));
    EXPECT_EQ(area.displayName, picked->title);
  }
}

TEST(RecordingLauncherPresenterTest, RailsShowTheFirstSixCards) {
  RecordingLauncherState state;
  for (std::uint8_t n = 1; n <= 7; ++n) {
    RecordingLauncherSetup setup;
    setup.captureMode = n == 2 ? Mode::area : Mode::source;
    state.presets.push_back(RecordingLauncherPreset{::zividadaz::testing::uuidNumbered(n), "Preset " + std::to_string(n), setup, {}});
    state.recentTargets.push_back(RecordingLauncherRecentTarget{"display:" + std::to_string(n),
                                                                "Target " + std::to_string(n), "Screen", Mode::source,
                                                                std::nullopt, std::nullopt, {}});
  }
  const std::vector<LauncherCard> presets = presenter::presetCards(state);
  ASSERT_EQ(presets.size(), 6U);
  EXPECT_EQ(presets[0], (LauncherCard{::zividadaz::testing::uuidNumbered(1).toString(), "Preset 1", "Source preset"}));
  EXPECT_EQ(presets[1].secondLine, "Area preset");
  EXPECT_EQ(presets[5].firstLine, "Preset 6");
  const std::vector<LauncherCard> recents = presenter::recentTargetCards(state);
  ASSERT_EQ(recents.size(), 6U);
  EXPECT_EQ(recents[5], (LauncherCard{"display:6", "Target 6", "Screen"}));

  EXPECT_TRUE(presenter::sections(state).showsPresetChips);
  EXPECT_TRUE(presenter::sections(state).showsRecentTargets);
  EXPECT_FALSE(presenter::sections(RecordingLauncherState{}).showsPresetChips);
  EXPECT_FALSE(presenter::sections(RecordingLauncherState{}).showsRecentTargets);
}

TEST(RecordingLauncherPresenterTest, SavePresetNeedsANameThatIsNotBlank) {
  const struct {
    const char* name;
    QString draft;
    bool locked;
    bool expected;
  } cases[] = {
      {"three blanks", QStringLiteral("   "), false, false},
      {"empty", QString(), false, false},
      {"line breaks and tabs", QStringLiteral("\n\t \r\n"), false, false},
      {"a name", QStringLiteral(" Demo "), false, true},
      {"a name while locked", QStringLiteral("Demo"), true, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(presenter::canSavePreset(row.draft, row.locked), row.expected);
  }
}

TEST(RecordingLauncherPresenterTest, ChipsSayTheirStateToAssistiveTechnology) {
  RecordingLauncherState state;
  state.includeCamera = true;
  const auto chips = presenter::captureOptionChips(state);

  EXPECT_EQ(chips[0].title, "Microphone");
  EXPECT_EQ(chips[0].accessibilityLabel, "Microphone");
  EXPECT_EQ(chips[0].accessibilityValue, "Off");
  EXPECT_EQ(chips[0].accessibilityHint, "Toggle microphone for the next recording.");
  EXPECT_EQ(chips[0].stateSymbol, "circle");
  EXPECT_EQ(chips[0].foreground, PaletteColor::secondaryText);

  EXPECT_EQ(chips[1].accessibilityValue, "On");
  EXPECT_EQ(chips[1].stateSymbol, "checkmark.circle.fill");
  EXPECT_EQ(chips[1].foreground, PaletteColor::accentCool);

  EXPECT_EQ(chips[2].accessibilityHint, "Toggle system audio for the next recording.");
  EXPECT_EQ(chips[2].tone, StudioBadgeTone::accent);
}

TEST(RecordingLauncherPresenterTest, AnApplicationWithoutBundleIdentifierIsNeverExcluded) {
  RecordingLauncherState state;
  state.includeSystemAudio = true;
  state.systemAudioApplications = {{"Player", std::string("org.player")},
                                   {"Chat", std::string("org.chat")},
                                   {"Tool", std::nullopt}};
  state.excludedSystemAudioBundleIDs = {"org.chat"};

  const std::vector<LauncherExclusionRow> rows = presenter::exclusionRows(state);
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(rows[0], (LauncherExclusionRow{"org.player", "Player", false}));
  EXPECT_EQ(rows[1], (LauncherExclusionRow{"org.chat", "Chat", true}));
  EXPECT_EQ(rows[2], (LauncherExclusionRow{"app:Tool", "Tool", false}));
  EXPECT_TRUE(presenter::sections(state).showsExclusions);

  state.includeSystemAudio = false;
  EXPECT_FALSE(presenter::sections(state).showsExclusions);
  state.includeSystemAudio = true;
  state.systemAudioApplications.clear();
  EXPECT_FALSE(presenter::sections(state).showsExclusions);
}

TEST(RecordingLauncherPresenterTest, LockedCaptureDisablesTheSetupButNotTheRest) {
  RecordingLauncherState state = armingArea(selecting(listed(), "display:1"), "1", Rect2D{0, 0, 640, 480});
  const LauncherEnablement unlocked = presenter::enablement(state, QStringLiteral("Demo"));
  EXPECT_EQ(unlocked, (LauncherEnablement{true, true, true, true, true, true, true, true}));

  state.captureControlsLocked = true;
  EXPECT_EQ(presenter::enablement(state, QStringLiteral("Demo")), LauncherEnablement{});
}

}  // namespace recording_launcher_presenter_test
}  // namespace zividadaz::app
