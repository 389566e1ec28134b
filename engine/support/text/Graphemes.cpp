#include "engine/support/text/Graphemes.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>
#include <vector>

namespace zividadaz {
namespace {

struct BreakIteratorDeleter {
  void operator()(UBreakIterator* iterator) const noexcept { ubrk_close(iterator); }
};
using BreakIteratorPtr = std::unique_ptr<UBreakIterator, BreakIteratorDeleter>;

bool isAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// In ASCII text only "\r\n" joins two bytes into one character.
bool joinsCrLf(std::string_view text, std::size_t i) { return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'; }

std::size_t asciiCount(std::string_view text) {
  std::size_t count = text.size();
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (joinsCrLf(text, i)) --count;
  }
  return count;
}

std::size_t asciiPrefixEnd(std::string_view text, std::size_t maxCount) {
  std::size_t i = 0;
  for (std::size_t taken = 0; taken < maxCount && i < text.size(); ++taken) i += joinsCrLf(text, i) ? 2 : 1;
  return i;
}

std::size_t asciiSuffixStart(std::string_view text, std::size_t maxCount) {
  std::size_t i = text.size();
  for (std::size_t taken = 0; taken < maxCount && i > 0; ++taken) {
    i -= (i >= 2 && text[i - 2] == '\r' && text[i - 1] == '\n') ? 2 : 1;
  }
  return i;
}

// Byte offsets of every character boundary of non-ASCII text, from 0 to the text's size, in a
// buffer each thread reuses. ICU's iterator is expensive to open, so each thread keeps one too.
const std::vector<std::size_t>& unicodeBoundaries(std::string_view text) {
  thread_local std::vector<std::size_t> result;
  thread_local BreakIteratorPtr iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    BreakIteratorPtr opened(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    return U_SUCCESS(status) ? std::move(opened) : BreakIteratorPtr();
  }();
  result.clear();
  UErrorCode status = U_ZERO_ERROR;
  UText utext = UTEXT_INITIALIZER;
  utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
  if (!iterator || U_FAILURE(status)) {
    // Without ICU's tables every byte counts; never reached with a working ICU.
    utext_close(&utext);
    for (std::size_t i = 0; i <= text.size(); ++i) result.push_back(i);
    return result;
  }
  ubrk_setUText(iterator.get(), &utext, &status);
  for (int32_t position = ubrk_first(iterator.get()); position != UBRK_DONE; position = ubrk_next(iterator.get())) {
    result.push_back(static_cast<std::size_t>(position));
  }
  // Detach the iterator from the text before the text goes away.
  static const UChar kEmpty[1] = {0};
  UErrorCode resetStatus = U_ZERO_ERROR;
  ubrk_setText(iterator.get(), kEmpty, 0, &resetStatus);
  utext_close(&utext);
  if (result.empty() || result.back() != text.size()) result.push_back(text.size());
  return result;
}

}  // namespace

std::size_t graphemeCount(std::string_view utf8) {
  if (utf8.empty()) return 0;
  if (isAscii(utf8)) return asciiCount(utf8);
  return unicodeBoundaries(utf8).size() - 1;
}

std::size_t graphemePrefixEnd(std::string_view utf8, std::size_t maxCount) {
  if (isAscii(utf8)) return asciiPrefixEnd(utf8, maxCount);
  const auto& marks = unicodeBoundaries(utf8);
  return marks.size() - 1 <= maxCount ? utf8.size() : marks[maxCount];
}

std::size_t graphemeSuffixStart(std::string_view utf8, std::size_t maxCount) {
  if (isAscii(utf8)) return asciiSuffixStart(utf8, maxCount);
  const auto& marks = unicodeBoundaries(utf8);
  const std::size_t count = marks.size() - 1;
  return count <= maxCount ? 0 : marks[count - maxCount];
}

std::string graphemePrefix(std::string_view utf8, std::size_t maxCount) {
  return std::string(utf8.substr(0, graphemePrefixEnd(utf8, maxCount)));
}

std::string graphemeSuffix(std::string_view utf8, std::size_t maxCount) {
  return std::string(utf8.substr(graphemeSuffixStart(utf8, maxCount)));
}

}  // namespace zividadaz
