#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/project/EventTimeline.h"

namespace zividadaz::testing {

// Bytes standing in for a PNG image (the recorder never looks inside).
SharedBytes imageBytes(const std::string& text);

// A valid appearance: 32 by 32 pixels, hot spot (4, 28).
CursorAppearance cursorAppearance(const std::string& identifier = "arrow", const std::string& image = "png-arrow");

MouseEvent mouseMove(double time, double x = 0.5, double y = 0.5);
MouseEvent mouseClick(double time, std::int64_t button, double x = 0.5, double y = 0.5);
KeyEvent keyPress(double time, const std::string& text, std::vector<KeyModifier> modifiers = {});
CursorStateEvent cursorState(double time, const CursorAppearance& appearance, double x = 0.5, double y = 0.5);

// A timeline with every kind of event and every optional form: clicks with and without a button,
// modifiers, escapes and non-ASCII text, two cursor looks shared by several states.
EventTimeline sampleTimeline();

}  // namespace zividadaz::testing
