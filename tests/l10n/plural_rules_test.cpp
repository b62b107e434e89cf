// CLDR plural categories of the seven catalog languages (and a few without a catalog), and form
// choice.
#include "l10n/plural_rules.h"

#include <gtest/gtest.h>

#include <array>

using tw::l10n::PluralCategory;
using tw::l10n::pluralCategory;

namespace {

constexpr auto Zero = PluralCategory::Zero;
constexpr auto One = PluralCategory::One;
constexpr auto Two = PluralCategory::Two;
constexpr auto Few = PluralCategory::Few;
constexpr auto Many = PluralCategory::Many;
constexpr auto Other = PluralCategory::Other;

}  // namespace

TEST(PluralRules, CategoriesByLocale) {
  // Counts are doubles so that fractions can be asked for: 1.0 is still one in English, 1.5 is
  // other. Russian goes by the last digits, so 21 is one, but 111 ends in 11 and is many. Arabic
  // goes by the last two, so 103 counts as 3 and is few, while 100 is other. A locale without
  // rules gives other.
  struct Case {
    const char* locale;
    double count;
    PluralCategory expected;
  } cases[] = {
      {"en", 0, Other},      {"en", 1, One},           {"en", 2, Other},    {"en", 1.0, One},
      {"en", 1.5, Other},    {"en_US", 1, One},        {"zh_CN", 1, Other}, {"zh", 2, Other},
      {"ko", 1, Other},      {"ru", 1, One},           {"ru", 2, Few},      {"ru", 4, Few},
      {"ru", 5, Many},       {"ru", 11, Many},         {"ru", 21, One},     {"ru", 22, Few},
      {"ru", 111, Many},     {"ru", 1.5, Other},       {"fr", 0, One},      {"fr", 1, One},
      {"fr", 2, Other},      {"fr", 1000000, Many},    {"es", 1, One},      {"es", 0, Other},
      {"es", 1000000, Many}, {"ar", 0, Zero},          {"ar", 1, One},      {"ar", 2, Two},
      {"ar", 3, Few},        {"ar", 10, Few},          {"ar", 11, Many},    {"ar", 99, Many},
      {"ar", 100, Other},    {"ar", 103, Few},         {"ar_EG", 2, Two},   {"ja", 1, Other},
      {"pl", 5, Many},       {"xx_unknown", 1, Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.count));
    EXPECT_EQ(pluralCategory(c.locale, c.count), c.expected);
  }
}

namespace {

using tw::l10n::PluralBlock;
using tw::l10n::Segment;
using tw::l10n::SegmentList;

// A block whose forms are one literal each, named after the form, for the forms given.
struct Block {
  // Holds the segments that block.forms points into. A copied Block would still point at the
  // segments of the one it was copied from, so the tests keep each as a named local and pass
  // pointers.
  std::array<Segment, 6> segs;
  PluralBlock block;
  explicit Block(std::initializer_list<PluralCategory> given) {
    // Indexed by the category's numeric value, so this order has to match the enumeration.
    static constexpr std::array<std::u16string_view, 6> names{u"zero", u"one",  u"two",
                                                              u"few",  u"many", u"other"};
    for (auto c : given) {
      auto i = static_cast<std::size_t>(c);
      segs[i] = Segment{Segment::Kind::Literal, 0, names[i], nullptr};
      // One bit for each form given: One and Other set bits 1 and 5, making present 34. The mask
      // and the forms array must be filled together.
      block.present |= static_cast<std::uint8_t>(1u << i);
      block.forms[i] = SegmentList{&segs[i], 1};
    }
  }
  std::u16string_view pick(const char* locale, double n) const {
    const SegmentList& f = tw::l10n::choosePluralForm(block, locale, n);
    // An empty form list becomes "(none)", so a wrong choice shows up as a failed comparison
    // instead of a read through data[0].
    return f.size ? f.data[0].text : u"(none)";
  }
};

}  // namespace

TEST(PluralRules, ChoosesFormsWithExactOverridesAndFallbacks) {
  Block oneOther({One, Other});
  // Leaves out zero, two and many, the forms whose fallbacks are checked below.
  Block arabic({One, Few, Other});
  // With every form given, exact counts of 0 and 2 take the zero and two forms even in English,
  // whose own rule says other. Only the exact number does so: Arabic 102 is other, not two, and
  // 105 is few because it ends in 05.
  Block full({Zero, One, Two, Few, Many, Other});
  Block otherOnly({Other});
  struct Case {
    const Block* block;
    const char* locale;
    double n;
    std::u16string_view expected;
  } cases[] = {
      {&oneOther, "en", 1, u"one"},
      {&oneOther, "en", 5, u"other"},
      // An exact 1 takes a given one form even where the locale's rule says other.
      {&oneOther, "zh_CN", 1, u"one"},
      {&oneOther, "ja", 1, u"one"},
      {&oneOther, "ja", 21, u"other"},
      // ru 21 is category one; fr 0 is category one.
      {&oneOther, "ru", 21, u"one"},
      {&oneOther, "fr", 0, u"one"},
      {&oneOther, "ru", 5, u"other"},
      // Two falls back to few, then other; zero and many fall back to other.
      {&arabic, "ar", 2, u"few"},
      {&arabic, "ar", 0, u"other"},
      {&arabic, "ar", 11, u"other"},
      {&oneOther, "ar", 2, u"other"},
      {&full, "ar", 0, u"zero"},
      {&full, "ar", 2, u"two"},
      {&full, "ar", 102, u"other"},
      {&full, "ar", 105, u"few"},
      {&full, "en", 0, u"zero"},
      {&full, "en", 2, u"two"},
      {&full, "en", 3, u"other"},
      {&otherOnly, "en", 1, u"other"},
      {&otherOnly, "ar", 2, u"other"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.n));
    EXPECT_EQ(c.block->pick(c.locale, c.n), c.expected);
  }
}
