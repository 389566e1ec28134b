#include "app/shell/presenters/CaptureSourcePickerBuilder.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/support/text/NameCollator.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz::app::CaptureSourcePickerBuilder {
namespace {

using Kind = CaptureSourceOption::Kind;

// Lower case by the root locale's mapping (a Turkish default locale would lower "I" to a dotless
// i); plain ASCII, by far the common case, takes a byte loop.
void lowercaseInto(std::string_view text, std::string& out) {
  out.clear();
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    out.assign(text);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return;
  }
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(out);
}

// Whether the lower-cased title, subtitle or picker label ("title (subtitle)") holds `query`.
class SearchMatcher {
 public:
  explicit SearchMatcher(std::string_view searchText) {
    lowercaseInto(trimmingWhitespaceAndNewlines(searchText), query_);
  }

  bool matchesEverything() const { return query_.empty(); }

  bool matches(const CaptureSourceOption& source) {
    lowercaseInto(source.title, title_);
    if (title_.find(query_) != std::string::npos) return true;
    lowercaseInto(source.subtitle, subtitle_);
    if (subtitle_.find(query_) != std::string::npos) return true;
    if (source.subtitle.empty()) return false;  // the label is the title alone
    label_.assign(title_).append(" (").append(subtitle_).append(")");
    return label_.find(query_) != std::string::npos;
  }

 private:
  std::string query_;
  // Reused for every source, so a keystroke allocates little beyond the result.
  std::string title_;
  std::string subtitle_;
  std::string label_;
};

}  // namespace

CaptureSourcePickerPresentation makePresentation(std::span<const CaptureSourceOption> sources,
                                                 std::string_view selectedSourceID, std::string_view searchText) {
  CaptureSourcePickerPresentation presentation;
  const auto selected = std::find_if(sources.begin(), sources.end(),
                                     [&](const CaptureSourceOption& source) { return source.id == selectedSourceID; });
  if (selected != sources.end()) presentation.selectedSourceTitle = selected->title;

  SearchMatcher matcher(searchText);
  std::vector<const CaptureSourceOption*> displays;
  // Windows grouped by their exact subtitle, the groups in order of first appearance.
  std::vector<CaptureSourcePickerSection> applications;
  std::unordered_map<std::string_view, std::size_t> applicationIndex;
  for (const CaptureSourceOption& source : sources) {
    if (!matcher.matchesEverything() && !matcher.matches(source)) continue;
    ++presentation.matchingSourceCount;
    if (source.kind == Kind::display) {
      displays.push_back(&source);
    } else if (source.kind == Kind::window) {
      ++presentation.windowCount;
      const auto [entry, added] = applicationIndex.try_emplace(source.subtitle, applications.size());
      if (added) applications.push_back({"app:" + source.subtitle, source.subtitle, {}});
      applications[entry->second].sources.push_back(source);
    }
  }
  presentation.displayCount = displays.size();

  // Case-insensitive collation is a strict weak ordering, so the standard stable sort applies.
  // Windows of one application compare by title only; applications by name; two names equal but
  // for case stay two sections in their incoming order.
  const NameCollator collator;
  std::stable_sort(displays.begin(), displays.end(), [&](const CaptureSourceOption* a, const CaptureSourceOption* b) {
    return collator.ascending(a->title, b->title);
  });
  std::stable_sort(applications.begin(), applications.end(),
                   [&](const CaptureSourcePickerSection& a, const CaptureSourcePickerSection& b) {
                     return collator.ascending(a.title, b.title);
                   });
  for (CaptureSourcePickerSection& application : applications) {
    std::stable_sort(application.sources.begin(), application.sources.end(),
                     [&](const CaptureSourceOption& a, const CaptureSourceOption& b) {
                       return collator.ascending(a.title, b.title);
                     });
  }

  presentation.sections.reserve(applications.size() + 1);
  if (!displays.empty()) {
    CaptureSourcePickerSection section{"displays", "Displays", {}};
    section.sources.reserve(displays.size());
    for (const CaptureSourceOption* display : displays) section.sources.push_back(*display);
    presentation.sections.push_back(std::move(section));
  }
  for (CaptureSourcePickerSection& application : applications) presentation.sections.push_back(std::move(application));
  return presentation;
}

}  // namespace zividadaz::app::CaptureSourcePickerBuilder
