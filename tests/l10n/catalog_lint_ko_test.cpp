// Writing rules of the Korean catalog: no full-width forms, semicolons or exclamation marks,
// closing signs shared with English, double-form particles after inserted values, other-only
// plurals.
#include "catalog_fixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace tw::l10n;
using namespace tw::l10n::tool;

namespace {

// The Korean catalog comes from the shared fixture, and the tests below walk its entries and
// report failures by key. Most checks flatten an entry to one reading with koReading and compare
// it with the English text or with a writing rule. The particle check uses the spelled form
// instead, because it needs the braces of the placeholders.
const test::LoadedCatalog& ko() { return test::realCatalog("ko"); }

std::string koReading(const Entry& e) { return test::otherReading(e.segments); }

// The closing sign; a lone "?" after a space is the wildcard of a rule hint, not a question.
char koFinalSign(const std::string& s) {
  // Trailing spaces are skipped, so a label such as "연결 상태: " still reports its colon.
  auto end = s.find_last_not_of(' ');
  if (end == std::string::npos) return 0;
  if (s[end] == '?' && end > 0 && s[end - 1] == ' ') return 0;
  // This is a single byte. After Hangul it is a UTF-8 continuation byte, which never equals '.' or
  // '?'.
  return s[end];
}

}  // namespace

TEST(KoreanCatalog, PunctuationIsAsciiAndTypographicOnly) {
  for (const auto& e : ko().catalog.entries) {
    std::u32string s = test::codePoints(koReading(e));
    for (char32_t c : s) {
      // Hangul syllables start at U+AC00 and lie between the two ranges, so only CJK punctuation
      // such as U+3001 and the full-width or half-width forms such as U+FF01 are caught.
      bool fullWidth = (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
      EXPECT_FALSE(fullWidth) << e.key << ": " << koReading(e);
      EXPECT_TRUE(c != U';' && c != U'!') << e.key << ": " << koReading(e);
    }
  }
}

TEST(KoreanCatalog, ClosingSignsFollowEnglish) {
  // These two end in a colon in English and in a period here.
  const std::set<std::string> colonToPeriod = {"disclaimerAcknowledgeTip", "disclaimerRestateTip"};
  for (const auto& e : ko().catalog.entries) {
    std::string s = koReading(e), en = test::englishLiteral(e.key);
    EXPECT_EQ(koFinalSign(s) == '?', koFinalSign(en) == '?') << e.key << ": " << s;
    // The expected period is compared in both directions: a missing one fails, and so does one
    // that English lacks.
    bool period = koFinalSign(en) == '.' || colonToPeriod.count(e.key);
    EXPECT_EQ(koFinalSign(s) == '.', period) << e.key << ": " << s;
  }
}

TEST(KoreanCatalog, ParticlesAfterInsertedValuesTakeTheDoubleForm) {
  // "{0}은(는)" passes because "(" follows the particle, and "{0}(으)로" because "(" follows the
  // brace; "{0}은" and "{0}로" fail. The syllables are alternatives, not a bracket class, since
  // std::regex works on bytes here and each syllable takes three.
  const std::regex single("\\}(은|는|이|가|을|를)(?!\\()|\\}(으로|로)");
  const std::regex doubled("은\\(는\\)|이\\(가\\)|을\\(를\\)|\\(으\\)로");
  for (const auto& e : ko().catalog.entries) {
    std::string s = test::spelled(e.segments);
    EXPECT_FALSE(std::regex_search(s, single)) << e.key << ": " << s;
    if (e.arity == 0) {
      EXPECT_FALSE(std::regex_search(s, doubled)) << e.key << ": " << s;
    }
  }
}

TEST(KoreanCatalog, OnlyTheFourteenTechnicalTextsEqualEnglish) {
  const std::set<std::string> same = {
      "actionTun",   "tun",       "fakeipTtl", "gatewayCategoryTv", "geoResources",
      "ipAsn",       "lineTagAi", "sitesAi",   "liquidGlass",       "logcat",
      "matchTarget", "url",       "userAgent", "signupEmailHint"};
  for (const auto& e : ko().catalog.entries) {
    if (same.count(e.key)) {
      EXPECT_EQ(koReading(e), test::englishLiteral(e.key)) << e.key;
    } else if (e.key != "failedItem") {  // "{0}: {1}" holds no words
      EXPECT_NE(koReading(e), test::englishLiteral(e.key)) << e.key;
    }
  }
}

TEST(KoreanCatalog, PluralsGiveTheOtherFormAlone) {
  std::size_t withPlural = 0;
  for (const auto& e : ko().catalog.entries) {
    auto bs = test::pluralBlocks(e.segments);
    // The bool adds one per entry, however many plural blocks the entry holds.
    withPlural += !bs.empty();
    for (const PluralBlock* b : bs)
      for (std::size_t i = 0; i + 1 < b->forms.size(); ++i)
        EXPECT_FALSE(b->forms[i].has_value()) << e.key << " gives " << kCategoryNames[i];
  }
  // Giving a plural to another entry, or taking one away, means changing this number.
  EXPECT_EQ(withPlural, 23u);
}

TEST(KoreanCatalog, SpacedParenthesesOnlyInTheLabelsThatHaveThem) {
  const std::set<std::string> spaced = {"autoFastest", "shopConfirmFree", "autoNode",
                                        "safeModeAppTitle", "proxiesProfileLabel"};
  for (const auto& e : ko().catalog.entries)
    if (!spaced.count(e.key)) {
      EXPECT_EQ(koReading(e).find(" ("), std::string::npos) << e.key << ": " << koReading(e);
    }
}
