#include "app/shell/presenters/RecordingLauncherPresenter.h"

#include <algorithm>
#include <variant>

#include "app/recorder/x11/CaptureSourceGeometry.h"

namespace zividadaz::app::RecordingLauncherPresenter {

namespace {

const char* kindWord(CaptureSourceOption::Kind kind) {
  switch (kind) {
    case CaptureSourceOption::Kind::display:
      return "Screen";
    case CaptureSourceOption::Kind::window:
      return "Window";
    case CaptureSourceOption::Kind::area:
      return "Area";
  }
  return "Screen";
}

const char* kindSymbol(CaptureSourceOption::Kind kind) {
  switch (kind) {
    case CaptureSourceOption::Kind::display:
      return "display";
    case CaptureSourceOption::Kind::window:
      return "macwindow";
    case CaptureSourceOption::Kind::area:
      return "selection.pin.in.out";
  }
  return "display";
}

// The display id of a display or area target; none for a window.
std::optional<std::string> targetDisplayID(const RecordingTarget& target) {
  if (const auto* display = std::get_if<RecordingTarget::Display>(&target.value)) return display->displayID;
  if (const auto* area = std::get_if<RecordingTarget::Area>(&target.value)) return area->displayID;
  return std::nullopt;
}

std::optional<CaptureSourceOption> displayWithID(std::span<const CaptureSourceOption> sources,
                                                 const std::string& displayID) {
  for (const CaptureSourceOption& source : sources) {
    if (source.kind == CaptureSourceOption::Kind::display && targetDisplayID(source.target) == displayID) {
      return source;
    }
  }
  return std::nullopt;
}

// A display's bounds when they can place an area.
std::optional<Rect2D> usableBounds(const CaptureSourceOption& display) {
  if (!display.captureBounds) return std::nullopt;
  const Rect2D bounds = display.captureBounds->standardized();
  if (!CaptureSourceGeometry::isUsable(bounds)) return std::nullopt;
  return bounds;
}

LauncherCard card(std::string id, std::string firstLine, std::string secondLine) {
  return LauncherCard{std::move(id), std::move(firstLine), std::move(secondLine)};
}

LauncherToggleChip chip(LauncherCaptureOption option, const char* title, const char* symbol, StudioBadgeTone tone,
                        bool isOn) {
  LauncherToggleChip chip;
  chip.option = option;
  chip.title = title;
  chip.symbol = symbol;
  chip.tone = tone;
  chip.isOn = isOn;
  chip.stateSymbol = isOn ? "checkmark.circle.fill" : "circle";
  chip.foreground = isOn ? toneColour(tone) : PaletteColor::secondaryText;
  chip.accessibilityLabel = title;
  chip.accessibilityValue = isOn ? "On" : "Off";
  chip.accessibilityHint = chipAccessibilityHint(title);
  return chip;
}

}  // namespace

std::array<LauncherModeButton, 2> modeButtons(const RecordingLauncherState& state) {
  using Mode = RecordingLauncherCaptureMode;
  return {LauncherModeButton{"Source", "display.2", Mode::source, state.captureMode == Mode::source},
          LauncherModeButton{"Area", "selection.pin.in.out", Mode::area, state.captureMode == Mode::area}};
}

std::optional<std::string> sourceIDForSourceMode(const RecordingLauncherState& state) {
  if (!state.selectedSourceID.empty()) return std::nullopt;
  return state.availableSources.empty() ? std::string() : state.availableSources.front().id;
}

LauncherSelectorLabel sourceRow(const RecordingLauncherState& state) {
  LauncherSelectorLabel label;
  if (state.selectedSource) {
    label.tint = PaletteColor::accentStrong;
    label.symbol = kindSymbol(state.selectedSource->kind);
    label.title = state.selectedSource->title;
  } else {
    label.tint = PaletteColor::warning;
    label.symbol = "display.2";
    label.title = "Choose a source";
  }
  label.subtitle = sourceSelectionDetail(state);
  return label;
}

std::string sourceSelectionDetail(const RecordingLauncherState& state) {
  if (const std::optional<CaptureSourceOption>& armed = state.armedCaptureSource) {
    if (!armed->subtitle.empty()) return std::string(kindWord(armed->kind)) + " \u2022 " + armed->subtitle;
    return std::string(kindWord(armed->kind)) + " ready";
  }
  const std::size_t count = state.availableSources.size();
  if (count == 0) return "No sources available";
  return "Choose from " + std::to_string(count) + " source" + (count == 1 ? "" : "s") + ".";
}

std::vector<CaptureSourceOption> displaySources(std::span<const CaptureSourceOption> sources) {
  std::vector<CaptureSourceOption> displays;
  for (const CaptureSourceOption& source : sources) {
    if (source.kind == CaptureSourceOption::Kind::display) displays.push_back(source);
  }
  return displays;
}

std::optional<CaptureSourceOption> preferredAreaDisplaySource(const RecordingLauncherState& state) {
  if (state.selectedArea) return displayWithID(state.availableSources, state.selectedArea->displayID);
  if (state.selectedSource && state.selectedSource->kind == CaptureSourceOption::Kind::display) {
    return state.selectedSource;
  }
  for (const CaptureSourceOption& source : state.availableSources) {
    if (source.kind == CaptureSourceOption::Kind::display) return source;
  }
  return std::nullopt;
}

LauncherSelectorLabel displayMenu(const RecordingLauncherState& state) {
  LauncherSelectorLabel label;
  label.tint = PaletteColor::accentCool;
  label.symbol = "rectangle.dashed";
  if (state.selectedArea) {
    label.title = state.selectedArea->displayName;
    label.subtitle = state.selectedArea->subtitle();
    return label;
  }
  const std::optional<CaptureSourceOption> preferred = preferredAreaDisplaySource(state);
  label.title = preferred ? preferred->title : "Choose a display";
  label.subtitle = "Pick a display, then drag an area.";
  return label;
}

std::string selectAreaTitle(const RecordingLauncherState& state) {
  return state.selectedArea ? "Reselect Area" : "Select Area";
}

RecordingLauncherAreaSelection menuArea(const RecordingLauncherState& state, const CaptureSourceOption& display) {
  const std::optional<Rect2D> target = usableBounds(display);
  Rect2D rect;
  if (state.selectedArea) {
    rect = state.selectedArea->rect;
    // The armed area is in global points, so kept as it is it would lie on its old display and
    // the new one could not record it: it moves with the displays' origins instead.
    if (target) {
      std::optional<Rect2D> from;
      if (const std::optional<CaptureSourceOption> old = displayWithID(state.availableSources,
                                                                       state.selectedArea->displayID)) {
        from = usableBounds(*old);
      }
      rect = relocatedArea(rect, from, *target);
    }
  } else if (display.captureBounds) {
    rect = *display.captureBounds;
  }
  if (rect == Rect2D{}) rect = kFallbackArea;
  return RecordingLauncherAreaSelection{targetDisplayID(display.target).value_or(std::string()), display.title,
                                        rect.standardized()};
}

Rect2D relocatedArea(const Rect2D& rect, const std::optional<Rect2D>& from, const Rect2D& to) {
  Rect2D area = rect.standardized();
  if (!from || !CaptureSourceGeometry::isUsable(area)) return to;
  area.x += to.x - from->x;
  area.y += to.y - from->y;
  area.width = std::min(area.width, to.width);
  area.height = std::min(area.height, to.height);
  area.x = std::clamp(area.x, to.x, to.maxX() - area.width);
  area.y = std::clamp(area.y, to.y, to.maxY() - area.height);
  return area;
}

std::vector<LauncherCard> presetCards(const RecordingLauncherState& state) {
  std::vector<LauncherCard> cards;
  const std::size_t count = std::min(state.presets.size(), kMaxLauncherCards);
  cards.reserve(count);
  for (std::size_t index = 0; index < count; ++index) {
    const RecordingLauncherPreset& preset = state.presets[index];
    cards.push_back(card(preset.id.toString(), preset.name,
                         preset.setup.captureMode == RecordingLauncherCaptureMode::area ? "Area preset"
                                                                                         : "Source preset"));
  }
  return cards;
}

std::vector<LauncherCard> recentTargetCards(const RecordingLauncherState& state) {
  std::vector<LauncherCard> cards;
  const std::size_t count = std::min(state.recentTargets.size(), kMaxLauncherCards);
  cards.reserve(count);
  for (std::size_t index = 0; index < count; ++index) {
    const RecordingLauncherRecentTarget& target = state.recentTargets[index];
    cards.push_back(card(target.id, target.title, target.subtitle));
  }
  return cards;
}

bool canSavePreset(const QString& draftName, bool captureControlsLocked) {
  return !captureControlsLocked && !draftName.trimmed().isEmpty();
}

std::array<LauncherToggleChip, 3> captureOptionChips(const RecordingLauncherState& state) {
  return {chip(LauncherCaptureOption::microphone, "Microphone", "mic.fill", StudioBadgeTone::accent,
               state.includeMicrophone),
          chip(LauncherCaptureOption::camera, "Camera", "camera.fill", StudioBadgeTone::cool, state.includeCamera),
          chip(LauncherCaptureOption::systemAudio, "System Audio", "headphones", StudioBadgeTone::accent,
               state.includeSystemAudio)};
}

std::string chipAccessibilityHint(const std::string& title) {
  std::string lower = title;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return "Toggle " + lower + " for the next recording.";
}

PaletteColor toneColour(StudioBadgeTone tone) {
  switch (tone) {
    case StudioBadgeTone::neutral:
      return PaletteColor::secondaryText;
    case StudioBadgeTone::accent:
      return PaletteColor::accentStrong;
    case StudioBadgeTone::cool:
      return PaletteColor::accentCool;
    case StudioBadgeTone::success:
      return PaletteColor::success;
    case StudioBadgeTone::warning:
      return PaletteColor::warning;
    case StudioBadgeTone::danger:
      return PaletteColor::danger;
  }
  return PaletteColor::secondaryText;
}

std::vector<LauncherExclusionRow> exclusionRows(const RecordingLauncherState& state) {
  std::vector<LauncherExclusionRow> rows;
  rows.reserve(state.systemAudioApplications.size());
  for (const RecordingLauncherSelectableApplication& application : state.systemAudioApplications) {
    const bool isOn = application.bundleIdentifier &&
                      std::find(state.excludedSystemAudioBundleIDs.begin(), state.excludedSystemAudioBundleIDs.end(),
                                *application.bundleIdentifier) != state.excludedSystemAudioBundleIDs.end();
    rows.push_back(LauncherExclusionRow{application.id(), application.name, isOn});
  }
  return rows;
}

LauncherEnablement enablement(const RecordingLauncherState& state, const QString& presetDraftName) {
  const bool unlocked = !state.captureControlsLocked;
  LauncherEnablement enabled;
  enabled.modeButtons = unlocked;
  enabled.sourceRow = unlocked;
  enabled.displayMenu =
      unlocked && std::any_of(state.availableSources.begin(), state.availableSources.end(),
                              [](const CaptureSourceOption& source) {
                                return source.kind == CaptureSourceOption::Kind::display;
                              });
  enabled.selectArea = unlocked && preferredAreaDisplaySource(state).has_value();
  enabled.useFullSource = unlocked;
  enabled.presetName = unlocked;
  enabled.savePreset = canSavePreset(presetDraftName, state.captureControlsLocked);
  enabled.captureOptions = unlocked;
  return enabled;
}

LauncherSections sections(const RecordingLauncherState& state) {
  LauncherSections shown;
  shown.showsSourceRow = state.captureMode == RecordingLauncherCaptureMode::source;
  shown.showsAreaPanel = state.captureMode == RecordingLauncherCaptureMode::area;
  shown.showsUseFullSource = state.selectedArea.has_value();
  shown.showsPresetChips = !state.presets.empty();
  shown.showsExclusions = state.includeSystemAudio && !state.systemAudioApplications.empty();
  shown.showsRecentTargets = !state.recentTargets.empty();
  return shown;
}

}  // namespace zividadaz::app::RecordingLauncherPresenter
