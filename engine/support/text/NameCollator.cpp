#include "engine/support/text/NameCollator.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace zividadaz {

NameCollator::NameCollator() {
  // ICU maps the C locale to en_US_POSIX, whose collation is plain code point order with
  // upper case first; the root collation is what "no particular language" means for sorting.
  icu::Locale locale = icu::Locale::getDefault();
  if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
  UErrorCode status = U_ZERO_ERROR;
  collator_.reset(icu::Collator::createInstance(locale, status));
  if (U_FAILURE(status)) {
    collator_.reset();
    return;
  }
  collator_->setStrength(icu::Collator::SECONDARY);
}

NameCollator::~NameCollator() = default;

bool NameCollator::ascending(std::string_view a, std::string_view b) const {
  const icu::StringPiece first(a.data(), static_cast<int32_t>(a.size()));
  const icu::StringPiece second(b.data(), static_cast<int32_t>(b.size()));
  if (collator_) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator_->compareUTF8(first, second, status);
    if (U_SUCCESS(status)) return result == UCOL_LESS;
  }
  // Without collation data: case-folded code point order.
  return icu::UnicodeString::fromUTF8(first).caseCompare(icu::UnicodeString::fromUTF8(second), U_FOLD_CASE_DEFAULT) <
         0;
}

}  // namespace zividadaz
