#include "engine/project/EventJsonWriter.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/support/text/Base64.h"
#include "engine/support/text/Utf8.h"
#include "engine/support/storage/JsonErrors.h"

namespace zividadaz {
namespace {

bool needsEscaping(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80) return true;
  }
  return false;
}

}  // namespace

std::string JsonPathLink::text() const {
  std::vector<const JsonPathLink*> chain;
  for (const JsonPathLink* link = this; link != nullptr; link = link->parent) chain.push_back(link);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->key.empty()) {
      path += "[" + std::to_string((*it)->index) + "]";
    } else {
      if (!path.empty()) path.push_back('.');
      path.append((*it)->key);
    }
  }
  return path;
}

void EventJsonWriter::write(const EventTimeline& timeline) {
  beginObject();
  writeList("cursorStates", timeline.cursorStates);
  writeList("keyEvents", timeline.keyEvents);
  writeList("mouseEvents", timeline.mouseEvents);
  endObject();
}

template <class Event>
void EventJsonWriter::writeList(std::string_view name, const std::vector<Event>& events) {
  key(name);
  beginArray();
  const JsonPathLink list{nullptr, name};
  for (std::size_t i = 0; i < events.size(); ++i) {
    element();
    write(events[i], JsonPathLink{&list, {}, i});
  }
  endArray();
}

void EventJsonWriter::write(const MouseEvent& event, const JsonPathLink& path) {
  beginObject();
  if (event.button) {
    key("button");
    integer(*event.button);
  }
  key("kind");
  string(rawValue(event.kind));
  key("location");
  point(event.location, JsonPathLink{&path, "location"});
  key("timestamp");
  number(event.timestamp, JsonPathLink{&path, "timestamp"});
  endObject();
}

void EventJsonWriter::write(const KeyEvent& event, const JsonPathLink& path) {
  beginObject();
  key("contentKind");
  string(rawValue(event.contentKind));
  key("displayText");
  string(event.displayText);
  key("isRepeat");
  boolean(event.isRepeat);
  key("modifiers");
  beginArray();
  for (const KeyModifier modifier : event.modifiers) {
    element();
    string(rawValue(modifier));
  }
  endArray();
  key("timestamp");
  number(event.timestamp, JsonPathLink{&path, "timestamp"});
  endObject();
}

void EventJsonWriter::write(const CursorStateEvent& event, const JsonPathLink& path) {
  beginObject();
  key("appearance");
  appearance(event.appearance, JsonPathLink{&path, "appearance"});
  key("location");
  point(event.location, JsonPathLink{&path, "location"});
  key("timestamp");
  number(event.timestamp, JsonPathLink{&path, "timestamp"});
  key("visible");
  boolean(event.visible);
  endObject();
}

void EventJsonWriter::appearance(const CursorAppearance& value, const JsonPathLink& path) {
  beginObject();
  key("hotSpot");
  point(value.hotSpot, JsonPathLink{&path, "hotSpot"});
  key("identifier");
  string(value.identifier);
  key("pixelSize");
  point(value.pixelSize, JsonPathLink{&path, "pixelSize"});
  if (images_ != ImageTexts::omitted) {
    key("pngData");
    // The Base64 alphabet needs no escaping.
    out_.push_back('"');
    if (images_ == ImageTexts::cached) {
      out_.append(base64Of(value.pngData));
    } else {
      appendBase64(out_, value.pngData.span());
    }
    out_.push_back('"');
  }
  endObject();
}

void EventJsonWriter::point(const Vec2& value, const JsonPathLink& path) {
  beginObject();
  key("x");
  number(value.x, JsonPathLink{&path, "x"});
  key("y");
  number(value.y, JsonPathLink{&path, "y"});
  endObject();
}

const std::string& EventJsonWriter::base64Of(const SharedBytes& bytes) {
  if (const auto found = base64ByBuffer_.find(bytes.data()); found != base64ByBuffer_.end()) {
    return *found->second;
  }
  auto [entry, inserted] = base64ByBytes_.try_emplace(bytes.view());
  if (inserted) entry->second = encodeBase64(bytes.span());
  base64ByBuffer_.emplace(bytes.data(), &entry->second);
  return entry->second;
}

void EventJsonWriter::beginObject() {
  out_.push_back('{');
  empty_[++depth_] = true;
}

void EventJsonWriter::key(std::string_view name) {
  element();
  out_.push_back('"');
  out_.append(name);
  out_.append(pretty_ ? "\": " : "\":");
}

void EventJsonWriter::endObject() {
  if (!empty_[depth_--]) newline();
  out_.push_back('}');
}

void EventJsonWriter::beginArray() {
  out_.push_back('[');
  empty_[++depth_] = true;
}

void EventJsonWriter::endArray() {
  if (!empty_[depth_--]) newline();
  out_.push_back(']');
}

void EventJsonWriter::element() {
  if (!empty_[depth_]) out_.push_back(',');
  empty_[depth_] = false;
  newline();
}

void EventJsonWriter::newline() {
  if (!pretty_) return;
  out_.push_back('\n');
  out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
}

void EventJsonWriter::number(double value, const JsonPathLink& path) {
  if (!std::isfinite(value)) throw JsonEncodeError(path.text());
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  out_.append(text);
  // Integral values keep a fraction, as the document writer prints them ("3.0").
  if (text.find_first_of(".e") == std::string_view::npos) out_.append(".0");
}

void EventJsonWriter::integer(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void EventJsonWriter::boolean(bool value) { out_.append(value ? "true" : "false"); }

void EventJsonWriter::string(std::string_view text) {
  if (!needsEscaping(text)) {
    out_.push_back('"');
    out_.append(text);
    out_.push_back('"');
    return;
  }
  if (!isValidUtf8(text)) {
    // Rare: let the document writer replace the ill-formed bytes exactly as `writeJsonText` does.
    out_.append(Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace));
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out_.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out_.append("\\\""); break;
      case '\\': out_.append("\\\\"); break;
      case '\b': out_.append("\\b"); break;
      case '\f': out_.append("\\f"); break;
      case '\n': out_.append("\\n"); break;
      case '\r': out_.append("\\r"); break;
      case '\t': out_.append("\\t"); break;
      default:
        if (byte < 0x20) {
          out_.append("\\u00");
          out_.push_back(kHex[byte >> 4]);
          out_.push_back(kHex[byte & 15]);
        } else {
          out_.push_back(c);
        }
    }
  }
  out_.push_back('"');
}

}  // namespace zividadaz
