#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/project/EventTimeline.h"

namespace zividadaz {

// Reads events from JSON text straight into values, without a document tree, for documents of
// hundreds of thousands of events. It accepts only text that the tree readers
// (`EventTimeline::fromJson` and the event types' `fromJson`) accept, and gives the same values.
// On anything else (bad syntax, a missing, null or mistyped key, a repeated key, a number too
// large) it gives up by throwing `GaveUp` where it stands; the caller then reads what it could not
// with the tree reader, which reports the precise error or, for the rare text only it accepts, the
// value. `skipValue` gives up on bad syntax only, as the tree reader would.
//
// Equal Base64 image texts decode once and share one buffer for as long as the parser lives.
class EventJsonParser {
 public:
  struct GaveUp {};

  // Starts reading `text`, which must outlive the reads.
  void reset(std::string_view text) noexcept {
    text_ = text;
    at_ = 0;
  }

  // Pull reading, for texts that wrap events in objects of their own:
  //   objectStart(); bool first = true; while (auto key = nextKey(first)) { ...read the value... }
  void objectStart();
  // A byte-order mark at the start of the text is passed over, as the tree reader does.
  void skipByteOrderMark() noexcept;
  // The first byte of the next value, white space passed over ('\0' at the end).
  char valueStart() noexcept;
  // A null value, read when there is one.
  bool null();
  // An array: arrayStart(); bool first = true; while (nextElement(first)) { ...read the element... }
  void arrayStart() { expect('['); }
  bool nextElement(bool& first);
  // Where the next read starts, in bytes; `seek` goes back there to read a value again.
  std::size_t position() const noexcept { return at_; }
  void seek(std::size_t at) noexcept { at_ = at; }
  // The text read between two positions, and the byte at one.
  std::string_view textBetween(std::size_t from, std::size_t to) const noexcept { return text_.substr(from, to - from); }
  char valueAt(std::size_t at) const noexcept { return at < text_.size() ? text_[at] : '\0'; }
  // The next key of the current object with its ':' read, or nullopt once the object has ended.
  // The view is valid until the next key or string is read.
  std::optional<std::string_view> nextKey(bool& first);
  MouseEvent mouseEvent();
  KeyEvent keyEvent();
  CursorStateEvent cursorState();
  // The same where the appearance may leave out "pngData" (the journal names an image it holds
  // already by its identifier alone): the image is then empty and `imageGiven` false.
  CursorStateEvent cursorState(bool& imageGiven);
  void skipValue();
  // Only white space may follow.
  void end();

 private:
  [[noreturn]] static void giveUp() { throw GaveUp{}; }
  char peek() const noexcept { return at_ < text_.size() ? text_[at_] : '\0'; }
  void skipWhitespace() noexcept;
  void expect(char c);
  bool consumeNull();
  bool consumeLiteral(std::string_view literal);
  std::string_view numberText(bool& integral);
  double number();
  std::int64_t integer();
  bool boolean();
  std::string_view string();
  void escape();
  Vec2 point();
  CursorStateEvent readCursorState(bool* imageGiven);
  CursorAppearance appearance(bool* imageGiven);
  SharedBytes image(std::string_view base64);
  template <class E>
  E enumeration();
  // Reads an object: `read(i)` for a key equal to `names[i]`, unknown keys skipped. Gives up on a
  // repeated known key or when a key whose bit is set in `required` is missing.
  template <std::size_t N, class Read>
  void members(const std::array<std::string_view, N>& names, unsigned required, Read&& read);

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };

  std::string_view text_;
  std::size_t at_ = 0;
  std::string scratch_;    // a string whose escapes have been resolved
  std::string skipStack_;  // open containers of a skipped value
  std::unordered_map<std::string, SharedBytes, TextHash, std::equal_to<>> images_;
};

}  // namespace zividadaz
