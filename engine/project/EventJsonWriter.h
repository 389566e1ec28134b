#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/project/EventTimeline.h"

namespace zividadaz {

// One step of a key path, kept on the caller's stack; the text is built only for an error.
struct JsonPathLink {
  const JsonPathLink* parent = nullptr;
  std::string_view key;  // empty for an array element
  std::size_t index = 0;

  std::string text() const;
};

// Writes events in their "events.json" form straight into text, without a document tree, for
// documents of hundreds of thousands of events. Keys come out sorted, as `writeJsonText` sorts
// them; a number that is not finite throws the `JsonEncodeError` (with the same key path) that
// `writeJsonText` would throw, and leaves `out` partly written.
//
// With `ImageTexts::cached`, each distinct cursor image is turned into Base64 once per writer, so
// such a writer must not outlive the events it has written (the cache refers to their bytes).
class EventJsonWriter {
 public:
  enum class Layout {
    pretty,   // two-space indents, one member per line
    oneLine,  // no white space at all
  };
  enum class ImageTexts {
    cached,   // for whole documents, where a few images repeat thousands of times
    direct,   // for single events: encodes every time and allocates nothing
    omitted,  // no "pngData" at all: the journal's later mentions of an image it holds already
  };

  EventJsonWriter(std::string& out, Layout layout, ImageTexts images = ImageTexts::cached)
      : out_(out), pretty_(layout == Layout::pretty), images_(images) {}
  EventJsonWriter(const EventJsonWriter&) = delete;
  EventJsonWriter& operator=(const EventJsonWriter&) = delete;

  void write(const EventTimeline& timeline);
  void write(const MouseEvent& event, const JsonPathLink& path);
  void write(const KeyEvent& event, const JsonPathLink& path);
  void write(const CursorStateEvent& event, const JsonPathLink& path);

  // Structure, for documents that wrap events: `beginObject(); key("a"); write(...); endObject();`
  void beginObject();
  void key(std::string_view name);  // names must need no escaping; callers give them in sorted order
  void endObject();

 private:
  static constexpr int kMaxDepth = 8;

  void beginArray();
  void endArray();
  void element();
  void number(double value, const JsonPathLink& path);
  void integer(std::int64_t value);
  void boolean(bool value);
  void string(std::string_view text);
  void point(const Vec2& value, const JsonPathLink& path);
  void appearance(const CursorAppearance& value, const JsonPathLink& path);
  void newline();
  const std::string& base64Of(const SharedBytes& bytes);

  template <class Event>
  void writeList(std::string_view name, const std::vector<Event>& events);

  std::string& out_;
  bool pretty_;
  ImageTexts images_;
  int depth_ = 0;
  bool empty_[kMaxDepth + 1] = {};
  // Base64 texts by image bytes, and the same texts by buffer so that shared buffers skip hashing.
  std::unordered_map<std::string_view, std::string> base64ByBytes_;
  std::unordered_map<const std::uint8_t*, const std::string*> base64ByBuffer_;
};

}  // namespace zividadaz
