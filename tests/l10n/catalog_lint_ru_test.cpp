// Writing rules of the Russian catalog: guillemets, closing signs shared with English, the spacing
// of parentheses, the formal phrasings and the plural forms.
#include "catalog_fixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace tw::l10n;
using namespace tw::l10n::tool;

namespace {

// The Russian catalog comes from the shared fixture, and the tests below walk its entries. Most
// flatten an entry with ruReading and compare it with the English literal of the same key, so a
// change in the English closing sign or opening words can make a Russian text fail. The plural
// test looks at the separate forms instead.
const test::LoadedCatalog& ru() { return test::realCatalog("ru"); }

std::string ruReading(const Entry& e) { return test::otherReading(e.segments); }

// The closing sign; a lone "?" after a space is the wildcard of a rule hint, not a question.
char ruFinalSign(const std::string& s) {
  auto end = s.find_last_not_of(' ');
  if (end == std::string::npos) return 0;
  // "a ?" yields 0 and "a?" yields '?'. The test on end keeps a text that is only "?" from reading
  // before its start.
  if (s[end] == '?' && end > 0 && s[end - 1] == ' ') return 0;
  return s[end];
}

}  // namespace

TEST(RussianCatalog, QuotesAreGuillemetsAndPair) {
  for (const auto& e : ru().catalog.entries) {
    std::u32string s = test::codePoints(ruReading(e));
    for (char32_t bad : {U'"', U'“', U'”', U'„'})
      EXPECT_EQ(s.find(bad), std::u32string::npos) << e.key << ": " << ruReading(e);
    int depth = 0;
    for (char32_t c : s) {
      if (c == U'«') ++depth;
      if (c == U'»') {
        // Checking at every closing mark rejects "»x«", whose counts match but whose order is
        // wrong. The macro evaluates its argument once, so depth drops by one.
        EXPECT_GE(--depth, 0) << e.key;
      }
    }
    EXPECT_EQ(depth, 0) << e.key;
  }
}

TEST(RussianCatalog, ClosingSignsFollowEnglish) {
  // A period may also end an abbreviated unit ("мес.", "г.", "дн.").
  const std::regex abbreviation("(мес|г|л|дн)\\.$");
  for (const auto& e : ru().catalog.entries) {
    SCOPED_TRACE(e.key);
    std::string s = ruReading(e), en = test::englishLiteral(e.key);
    EXPECT_EQ(s.find('!'), std::string::npos);
    EXPECT_EQ(ruFinalSign(s) == '?', ruFinalSign(en) == '?') << s;
    // The rule for periods is looser in this direction: Russian may add one where English has
    // none, but only after a listed abbreviation.
    if (ruFinalSign(s) == '.' && ruFinalSign(en) != '.') {
      EXPECT_TRUE(std::regex_search(s, abbreviation)) << s;
    }
    if (ruFinalSign(en) == '.') {
      EXPECT_EQ(ruFinalSign(s), '.') << s;
    }
  }
}

TEST(RussianCatalog, OpeningParenthesisHasASpaceBeforeIt) {
  for (const auto& e : ru().catalog.entries) {
    std::string s = ruReading(e);
    for (auto p = s.find('('); p != std::string::npos; p = s.find('(', p + 1)) {
      // The order matters: p == 0 must come first so that s[p - 1] exists. The attached ending
      // "(а)" is allowed, and it takes 4 bytes because the Cyrillic letter takes two.
      if (p == 0 || s[p - 1] == ' ' || s.compare(p, 4, "(а)") == 0) continue;
      ADD_FAILURE() << e.key << ": " << s;
    }
  }
}

TEST(RussianCatalog, ConfirmationsAndFailuresUseTheFixedOpenings) {
  for (const auto& e : ru().catalog.entries) {
    std::string en = test::englishLiteral(e.key), s = ruReading(e);
    // rfind with position 0 tests only the start of the text, so the same words later in a
    // sentence do not count.
    if (en.rfind("Are you sure you want to ", 0) == 0) {
      EXPECT_EQ(s.rfind("Вы уверены, что хотите ", 0), 0u) << e.key << ": " << s;
    }
    // Both English openings map to the one Russian opening.
    if (en.rfind("Failed to ", 0) == 0 || en.rfind("Couldn't ", 0) == 0) {
      EXPECT_EQ(s.rfind("Не удалось ", 0), 0u) << e.key << ": " << s;
    }
  }
}

TEST(RussianCatalog, OnlyTheNineTechnicalTextsEqualEnglish) {
  const std::set<std::string> same = {"actionTun", "tun",       "geoResources",
                                      "hex",       "ipAsn",     "matchTarget",
                                      "url",       "userAgent", "signupEmailHint"};
  for (const auto& e : ru().catalog.entries) {
    // The list binds both ways: a listed text must stay identical to English, and one outside it
    // must differ, which catches entries left untranslated.
    if (same.count(e.key)) {
      EXPECT_EQ(ruReading(e), test::englishLiteral(e.key)) << e.key;
    } else if (e.key != "failedItem") {  // "{0}: {1}" holds no words
      EXPECT_NE(ruReading(e), test::englishLiteral(e.key)) << e.key;
    }
  }
}

TEST(RussianCatalog, PluralsGiveAllFourFormsOrOtherAlone) {
  const std::set<Category> full = {Category::One, Category::Few, Category::Many, Category::Other};
  std::set<std::string> withPlural;
  for (const auto& e : ru().catalog.entries) {
    for (const PluralBlock* b : test::pluralBlocks(e.segments)) {
      // The insertion comes before the proxiesCount exception, so that key is part of the total
      // below. A set counts a key once even if it has several blocks.
      withPlural.insert(e.key);
      std::set<Category> given;
      for (std::size_t i = 0; i < b->forms.size(); ++i)
        if (b->forms[i]) given.insert(static_cast<Category>(i));
      // The noun "прокси" does not change with the number ("1 прокси", "5 прокси"), so the other
      // form is enough. The continue also skips the checks below, which read forms this entry does
      // not have.
      if (e.key == "proxiesCount") {
        EXPECT_EQ(given, std::set<Category>{Category::Other});
        continue;
      }
      EXPECT_EQ(given, full) << e.key;
      // 21 takes the one form, so that form must show the number itself.
      const auto& one = *b->forms[static_cast<std::size_t>(Category::One)];
      EXPECT_NE(test::spelled(one).find('{'), std::string::npos) << e.key;
      // Fractions take the other form and need the same noun case as 2 to 4: "1.5 дня" beside "2
      // дня".
      EXPECT_EQ(test::spelled(*b->forms[static_cast<std::size_t>(Category::Other)]),
                test::spelled(*b->forms[static_cast<std::size_t>(Category::Few)]))
          << e.key << ": other must read as few";
    }
  }
  EXPECT_EQ(withPlural.size(), 16u);
}
