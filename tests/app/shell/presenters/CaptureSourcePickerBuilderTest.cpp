// The source picker's search, sections, sort orders and counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/presenters/CaptureSourcePickerBuilder.h"

namespace zividadaz::app {
namespace capture_source_picker_builder_test {

using Kind = CaptureSourceOption::Kind;

CaptureSourceOption source(std::string id, Kind kind, std::string title, std::string subtitle = {}) {
  CaptureSourceOption option;
  option.id = std::move(id);
  option.kind = kind;
  option.title = std::move(title);
  option.subtitle = std::move(subtitle);
  return option;
}

// Each section as "id: source ids".
std::vector<std::string> layout(const CaptureSourcePickerPresentation& presentation) {
  std::vector<std::string> lines;
  for (const CaptureSourcePickerSection& section : presentation.sections) {
    std::string line = section.id + ":";
    for (const CaptureSourceOption& option : section.sources) line += " " + option.id;
    lines.push_back(line);
  }
  return lines;
}

const std::vector<CaptureSourceOption>& desk() {
  static const std::vector<CaptureSourceOption> sources = {
      source("window:3", Kind::window, "Shopping list", "Notes"),
      source("display:2", Kind::display, "studio monitor", "2560 × 1440"),
      source("window:1", Kind::window, "Inbox", "Mail"),
      source("window:2", Kind::window, "drafts", "Notes"),
      source("area:1", Kind::area, "Area on Studio Monitor", "640 × 480"),
      source("display:1", Kind::display, "Built-in Display", "1920 × 1080"),
      source("window:4", Kind::window, "Untitled", ""),
  };
  return sources;
}

TEST(CaptureSourcePickerBuilderTest, DisplaysFirstThenOneSectionPerApplicationInNameOrder) {
  const auto presentation = CaptureSourcePickerBuilder::makePresentation(desk(), "window:1", "");
  EXPECT_EQ(layout(presentation), (std::vector<std::string>{"displays: display:1 display:2", "app:: window:4",
                                                            "app:Mail: window:1", "app:Notes: window:2 window:3"}));
  EXPECT_EQ(presentation.sections[0].title, "Displays");
  EXPECT_EQ(presentation.sections[2].title, "Mail");
  EXPECT_EQ(presentation.matchingSourceCount, 7U);
  EXPECT_EQ(presentation.displayCount, 2U);
  EXPECT_EQ(presentation.windowCount, 4U);
  EXPECT_EQ(presentation.selectedSourceTitle, "Inbox");
}

TEST(CaptureSourcePickerBuilderTest, SearchTrimsIgnoresCaseAndMatchesTheLabel) {
  struct Case {
    const char* search;
    std::vector<std::string> sections;
    std::size_t matching;
  };
  const Case cases[] = {
      {"  NOTES \n", {"app:Notes: window:2 window:3"}, 2},
      // "(" appears only in the labels of sources with a subtitle.
      {"(", {"displays: display:1 display:2", "app:Mail: window:1", "app:Notes: window:2 window:3"}, 6},
      {"inbox (mail", {"app:Mail: window:1"}, 1},
      // Blanks inside the query stay and must match.
      {"shopping  list", {}, 0},
      {"studio", {"displays: display:2"}, 2},
      {"nothing like it", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    const auto presentation = CaptureSourcePickerBuilder::makePresentation(desk(), "window:3", c.search);
    EXPECT_EQ(layout(presentation), c.sections);
    EXPECT_EQ(presentation.matchingSourceCount, c.matching);
    // The selection is looked up in the unfiltered list.
    EXPECT_EQ(presentation.selectedSourceTitle, "Shopping list");
  }
}

TEST(CaptureSourcePickerBuilderTest, AnAreaCountsButShowsInNoSection) {
  const auto presentation = CaptureSourcePickerBuilder::makePresentation(desk(), "", "area on");
  EXPECT_TRUE(presentation.sections.empty());
  EXPECT_EQ(presentation.matchingSourceCount, 1U);
  EXPECT_EQ(presentation.displayCount, 0U);
  EXPECT_EQ(presentation.windowCount, 0U);
  EXPECT_EQ(presentation.selectedSourceTitle, std::nullopt);
}

TEST(CaptureSourcePickerBuilderTest, EqualNamesKeepTheirOrderAndCaseVariantsStayApart) {
  const std::vector<CaptureSourceOption> sources = {
      source("window:1", Kind::window, "Doc", "editor"),     source("window:2", Kind::window, "doc", "Editor"),
      source("window:3", Kind::window, "DOC", "editor"),     source("display:1", Kind::display, "Main"),
      source("display:2", Kind::display, "main"),            source("window:4", Kind::window, "Zeta", "Älpha"),
  };
  const auto presentation = CaptureSourcePickerBuilder::makePresentation(sources, "", "");
  const auto lines = layout(presentation);
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_EQ(lines[0], "displays: display:1 display:2");
  // Accents sort as the language does: "Älpha" before "editor".
  EXPECT_EQ(lines[1], "app:Älpha: window:4");
  // The two "editor" spellings are two sections; their order between them is not defined.
  std::vector<std::string> editors{lines[2], lines[3]};
  std::sort(editors.begin(), editors.end());
  EXPECT_EQ(editors, (std::vector<std::string>{"app:Editor: window:2", "app:editor: window:1 window:3"}));
}

TEST(CaptureSourcePickerBuilderTest, NonAsciiTextMatchesWhateverItsCase) {
  const std::vector<CaptureSourceOption> sources = {source("window:1", Kind::window, "ÉTÉ", "Ödeme")};
  for (const char* search : {"été", "ÖDEME", "été (öd"}) {
    SCOPED_TRACE(search);
    EXPECT_EQ(CaptureSourcePickerBuilder::makePresentation(sources, "", search).matchingSourceCount, 1U);
  }
}

TEST(CaptureSourcePickerBuilderTest, NoSourcesGiveNothing) {
  const auto presentation = CaptureSourcePickerBuilder::makePresentation({}, "display:1", "x");
  EXPECT_EQ(presentation, CaptureSourcePickerPresentation{});
}

}  // namespace capture_source_picker_builder_test
}  // namespace zividadaz::app
