#include "engine/support/Graphemes.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>
#include <vector>

namespace zividadaz {
namespace {

struct BreakIteratorDeleter {
  void operator()(UBreakIterator* iterator) const noexcept { ubrk_close(iterator); }
};
struct UTextDeleter {
  void operator()(UText* text) const noexcept { utext_close(text); }
};
using BreakIteratorPtr = std::unique_ptr<UBreakIterator, BreakIteratorDeleter>;
using UTextPtr = std::unique_ptr<UText, UTextDeleter>;

bool isAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Byte offsets of every character boundary of ASCII text, where only "\r\n" joins two bytes.
std::vector<std::size_t> asciiBoundaries(std::string_view text) {
  std::vector<std::size_t> boundaries{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    boundaries.push_back(i + 1);
  }
  return boundaries;
}

// Byte offsets of every character boundary, from 0 to the text's size. ICU's iterator is
// expensive to open, so each thread keeps one.
std::vector<std::size_t> boundaries(std::string_view text) {
  if (isAscii(text)) return asciiBoundaries(text);
  thread_local BreakIteratorPtr iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    BreakIteratorPtr opened(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    return U_SUCCESS(status) ? std::move(opened) : BreakIteratorPtr();
  }();
  UErrorCode status = U_ZERO_ERROR;
  UTextPtr utext(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
  if (!iterator || U_FAILURE(status)) {
    // Without ICU's tables every byte counts; never reached with a working ICU.
    std::vector<std::size_t> bytes;
    for (std::size_t i = 0; i <= text.size(); ++i) bytes.push_back(i);
    return bytes;
  }
  ubrk_setUText(iterator.get(), utext.get(), &status);
  std::vector<std::size_t> result;
  for (int32_t position = ubrk_first(iterator.get()); position != UBRK_DONE; position = ubrk_next(iterator.get())) {
    result.push_back(static_cast<std::size_t>(position));
  }
  // Detach the iterator from the text before the text goes away.
  static const UChar kEmpty[1] = {0};
  UErrorCode resetStatus = U_ZERO_ERROR;
  ubrk_setText(iterator.get(), kEmpty, 0, &resetStatus);
  if (result.empty() || result.back() != text.size()) result.push_back(text.size());
  return result;
}

}  // namespace

std::size_t graphemeCount(std::string_view utf8) {
  if (utf8.empty()) return 0;
  return boundaries(utf8).size() - 1;
}

std::string graphemePrefix(std::string_view utf8, std::size_t maxCount) {
  const auto marks = boundaries(utf8);
  if (marks.size() - 1 <= maxCount) return std::string(utf8);
  return std::string(utf8.substr(0, marks[maxCount]));
}

std::string graphemeSuffix(std::string_view utf8, std::size_t maxCount) {
  const auto marks = boundaries(utf8);
  const std::size_t count = marks.size() - 1;
  if (count <= maxCount) return std::string(utf8);
  return std::string(utf8.substr(marks[count - maxCount]));
}

}  // namespace zividadaz
