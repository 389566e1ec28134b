#include "tests/support/EventFixtures.h"

namespace zividadaz::testing {

SharedBytes imageBytes(const std::string& text) {
  return SharedBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

CursorAppearance cursorAppearance(const std::string& identifier, const std::string& image) {
  return {identifier, imageBytes(image), {4, 28}, {32, 32}};
}

MouseEvent mouseMove(double time, double x, double y) { return {time, {x, y}, MouseEventKind::moved, std::nullopt}; }

MouseEvent mouseClick(double time, std::int64_t button, double x, double y) {
  return {time, {x, y}, MouseEventKind::clicked, button};
}

KeyEvent keyPress(double time, const std::string& text, std::vector<KeyModifier> modifiers) {
  return {time, text, std::move(modifiers), KeyEventContentKind::printable, false};
}

CursorStateEvent cursorState(double time, const CursorAppearance& appearance, double x, double y) {
  return {time, {x, y}, true, appearance};
}

EventTimeline sampleTimeline() {
  const CursorAppearance arrow = cursorAppearance("arrow", std::string("\x89PNG\r\n\x1a\n\0\xff", 10));
  const CursorAppearance beam = {"ibeam", imageBytes("beam image bytes"), {-3, 500}, {9, 18.5}};
  return EventTimeline::make(
      {mouseMove(0.0, 0.1, 0.2), mouseClick(0.25, 0, 0.125, 1e-7), mouseMove(0.5, -0.0, 123456.789),
       MouseEvent{0.75, {1, 1}, MouseEventKind::dragged, std::nullopt}, mouseClick(1.5, 2), mouseClick(1.5, -1)},
      {keyPress(0.1, "a"), KeyEvent{0.2, "Return", {}, KeyEventContentKind::special, true},
       keyPress(0.3, "\"quoted\\\"\t\x01", {KeyModifier::control, KeyModifier::shift}),
       keyPress(0.4, "\xC3\xA9\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA \u2318", {KeyModifier::function})},
      {cursorState(0.0, arrow), cursorState(0.1, arrow, 0.3, 0.4), cursorState(0.2, beam),
       CursorStateEvent{0.3, {0.9, 0.1}, false, arrow}});
}

}  // namespace zividadaz::testing
