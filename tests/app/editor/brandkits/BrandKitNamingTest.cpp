// The brand-kit controls' names and texts: what a draft saves as, what a rename sends, the
// buttons' help and the popover's badge.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/editor/brandkits/BrandKitNaming.h"

namespace zividadaz::app {
namespace brand_kit_naming_test {

TEST(BrandKitNamingTest, DraftsAreTrimmedAndBlankOnesSaveNothing) {
  struct Case {
    const char* draft;
    std::optional<std::string> saved;
    std::string renamed;  // of the kit "Default"
  };
  const Case cases[] = {
      {"  Launch Kit  ", "Launch Kit", "Launch Kit"},
      {"\tPromo\n", "Promo", "Promo"},
      {"Acme  Corp", "Acme  Corp", "Acme  Corp"},  // inner blanks stay
      {"", std::nullopt, "Default Renamed"},
      {"  \n\t ", std::nullopt, "Default Renamed"},
      {"\xC2\xA0", std::nullopt, "Default Renamed"},  // a no-break space is white space too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draft);
    EXPECT_EQ(BrandKitNaming::savedName(c.draft), c.saved);
    EXPECT_EQ(BrandKitNaming::renamedName(c.draft, "Default"), c.renamed);
  }
}

TEST(BrandKitNamingTest, TheButtonsHelpNamesItsKitAndTheBadgeCountsKits) {
  using Action = BrandKitNaming::RowAction;
  EXPECT_EQ(BrandKitNaming::tooltip(Action::apply, "Default"), "Apply the Default brand kit.");
  EXPECT_EQ(BrandKitNaming::tooltip(Action::rename, "Default"),
            "Rename the Default brand kit using the preset name field.");
  EXPECT_EQ(BrandKitNaming::tooltip(Action::duplicate, "Promo Copy"), "Duplicate the Promo Copy brand kit.");
  EXPECT_EQ(BrandKitNaming::tooltip(Action::remove, "Default"), "Delete the Default brand kit.");
  EXPECT_EQ(BrandKitNaming::countBadge(0), "");
  EXPECT_EQ(BrandKitNaming::countBadge(3), "3");
  EXPECT_EQ(BrandKitNaming::countBadge(12), "12");
}

}  // namespace brand_kit_naming_test
}  // namespace zividadaz::app
