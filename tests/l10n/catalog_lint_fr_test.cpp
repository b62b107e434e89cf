// Typography of the French catalog: no-break spaces, apostrophes, guillemets, signs and the texts
// that the screens piece together.
#include "catalog_lint_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tw::l10n::lint;

namespace {

const std::string kFrDataDir = TW_L10N_DATA_DIR;
constexpr char32_t kNbsp = U'\u00A0';

const std::vector<LintEntry>& fr() {
  static const auto all = loadForLint(kFrDataDir, "fr");
  return all;
}

std::u32string frText(const std::string& key) { return entryFor(fr(), key).texts.front(); }

// The final sign that the French text must share with its English one ('.', '?', ':', '…' or
// nothing), trailing spaces aside.
char32_t frFinalSign(const std::u32string& s) {
  auto end = s.find_last_not_of(U" \u00A0");
  if (end == std::u32string::npos) return 0;
  char32_t c = s[end];
  return c == U'.' || c == U'?' || c == U':' || c == U'…' ? c : 0;
}

// Keys whose final sign is the catalogs' own: a progress text without an ellipsis, and a failure
// followed by its advice.
const std::map<std::string, char32_t> kFrOwnFinalSign{
    {"updateDownloading", 0}, {"homeServiceChecking", 0}, {"updateFailed", U'.'}};

}  // namespace

TEST(FrenchCatalogLint, HighPunctuationTakesTheSpaceOfItsGroup) {
  // Client texts put a no-break space before ; : ? (and inside guillemets); these few, and every
  // service text, use an ordinary space there.
  const std::set<std::string> plainSpaced{"disclaimerAcknowledgeTip", "enhancedAuthBody",
                                          "enhancedFallback",         "generalOverrideDesc",
                                          "tunOverrideDesc",          "sendFromPhoneConfirmTitle"};
  for (const auto& e : fr()) {
    SCOPED_TRACE(e.key);
    bool plain = e.service || plainSpaced.count(e.key);
    char32_t want = plain ? U' ' : kNbsp;
    for (const auto& t : e.texts) {
      if (e.service) {
        EXPECT_EQ(countOf(t, kNbsp), 0u) << encodeUtf8(t);
      }
      for (std::size_t i = 0; i < t.size(); ++i) {
        char32_t c = t[i];
        bool high = c == U';' || c == U'?' || c == U'!';
        // A colon between two non-space characters is part of an address ("any:53").
        bool colon = c == U':' && (i + 1 == t.size() || t[i + 1] == U' ' || t[i + 1] == U'\n');
        if (!high && !colon) continue;
        ASSERT_GT(i, 0u) << encodeUtf8(t);
        EXPECT_EQ(t[i - 1], want) << "before '" << encodeUtf8(std::u32string(1, c)) << "' in "
                                  << encodeUtf8(t);
      }
      for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == U'«') {
          EXPECT_TRUE(i + 1 < t.size() && t[i + 1] == want) << encodeUtf8(t);
        }
        if (t[i] == U'»') {
          EXPECT_TRUE(i > 0 && t[i - 1] == want) << encodeUtf8(t);
        }
      }
      EXPECT_EQ(countOf(t, U'«'), countOf(t, U'»')) << encodeUtf8(t);
    }
  }
  // The no-break space also stands before a literal wildcard question mark.
  EXPECT_NE(frText("ruleActionDomainWildcardDesc").find(U"\u00A0; seuls * et\u00A0?"),
            std::u32string::npos);
}

TEST(FrenchCatalogLint, SignsAndQuotationMarks) {
  // U+0027 only in these texts (and there every apostrophe); U+2019 everywhere else.
  const std::set<std::string> straight{"disclaimerAcknowledgeLabel",
                                       "sendFromPhoneNoNetwork",
                                       "sendFromPhonePageHint",
                                       "sendFromPhonePageSent",
                                       "sendFromPhonePermissionDenied",
                                       "sendFromPhoneTip",
                                       "homeEnhancedSuggestBody",
                                       "homeLineDeadBody",
                                       "homeNoLineAnswers"};
  for (const auto& e : fr()) {
    SCOPED_TRACE(e.key);
    for (const auto& t : e.texts) {
      std::string u = encodeUtf8(t);
      EXPECT_EQ(countOf(t, straight.count(e.key) ? U'\u2019' : U'\''), 0u) << u;
      for (char32_t banned : {U'"', U'\u201C', U'\u201D', U'!', U'\u2014'})
        EXPECT_EQ(countOf(t, banned), 0u) << u;
      EXPECT_EQ(t.find(U"..."), std::u32string::npos) << u;
      // Menu paths: an arrow in the client texts, a single angle quote in the service texts.
      EXPECT_EQ(countOf(t, e.service ? U'\u2192' : U'\u203A'), 0u) << u;
      // The one dash of the fixed texts is the range of a service text.
      if (!e.service || e.withArgs) {
        EXPECT_EQ(countOf(t, U'\u2013'), 0u) << u;
      }
    }
  }
  EXPECT_NE(frText("shopPayHintUsdt").find(U"1\u20133 min"), std::u32string::npos);
}

TEST(FrenchCatalogLint, FinalSignsAndLineBreaksFollowEnglish) {
  for (const auto& e : fr()) {
    if (e.withArgs) continue;
    SCOPED_TRACE(e.key);
    const auto& t = e.texts.front();
    auto own = kFrOwnFinalSign.find(e.key);
    EXPECT_EQ(frFinalSign(t), own != kFrOwnFinalSign.end() ? own->second : frFinalSign(e.english))
        << encodeUtf8(t);
    EXPECT_EQ(countOf(t, U'\n'), countOf(e.english, U'\n')) << encodeUtf8(t);
    EXPECT_EQ(t.front() == U' ', e.english.front() == U' ') << encodeUtf8(t);
    EXPECT_EQ(t.back() == U' ', e.english.back() == U' ') << encodeUtf8(t);
  }
}

TEST(FrenchCatalogLint, TextsThatScreensPieceTogether) {
  EXPECT_EQ(frText("connectivity"), U"Connectivité\u00A0: ");
  EXPECT_EQ(frText("entries"), U" entrées");
  EXPECT_EQ(frText("settings"), U"Paramètres");
  EXPECT_EQ(frText("settingEntries"), U"réglages");
  EXPECT_EQ(frText("actionRuleMode"), U"Intelligent");

  auto body = frText("enhancedAuthBody");
  EXPECT_EQ(countOf(body, U'\n'), 2u);
  for (std::size_t start = 0; start != std::u32string::npos;) {
    EXPECT_EQ(body.compare(start, 2, U"• "), 0);
    auto nl = body.find(U'\n', start);
    start = nl == std::u32string::npos ? nl : nl + 1;
  }

  for (const char* key : {"shopPlanNormalTagline", "shopPlanPremiumTagline"}) {
    SCOPED_TRACE(key);
    auto t = frText(key);
    std::vector<std::u32string> parts;
    for (std::size_t from = 0;;) {
      auto at = t.find(U" · ", from);
      parts.push_back(t.substr(from, at == std::u32string::npos ? at : at - from));
      if (at == std::u32string::npos) break;
      from = at + 3;
    }
    ASSERT_EQ(parts.size(), 4u);
    for (const auto& p : parts) {
      EXPECT_FALSE(p.empty());
      EXPECT_NE(p.front(), U' ');
      EXPECT_NE(p.back(), U' ');
    }
  }

  // Quoted labels and menu paths name the exact texts of their keys.
  EXPECT_NE(
      frText("gatewayTvLoginDesc").find(frText("navMine") + U" › " + frText("gatewayApproveTv")),
      std::u32string::npos);
  EXPECT_NE(frText("mineTakeoverDesc").find(U"« " + frText("homeConnect") + U" »"),
            std::u32string::npos);
  EXPECT_NE(frText("shopRefusedUseUpgrade").find(U"« " + frText("shopUpgrade") + U" »"),
            std::u32string::npos);
  EXPECT_EQ(frText("homeTrafficReset"), U"Données renouvelées le");
}
