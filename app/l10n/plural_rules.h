// CLDR plural categories by locale (through ICU), and the choice of a plural form with the catalog
// overrides.
#pragma once

#include "l10n/message_table.h"

#include <string_view>

namespace tw::l10n {

// The CLDR cardinal category of `count` in `localeName` ("ar_EG" uses Arabic's rule; a locale
// without rules of its own gets the root rule, where everything is other).
PluralCategory pluralCategory(std::string_view localeName, double count);

// The form of `block` to show: an exact count of 0, 1 or 2 takes a given zero, one or two form;
// otherwise the locale's category decides, falling back two -> few -> other and any other category
// -> other.
const SegmentList& choosePluralForm(const PluralBlock& block, std::string_view localeName,
                                    double count);

}  // namespace tw::l10n
