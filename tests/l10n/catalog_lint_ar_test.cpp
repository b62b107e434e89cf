// Typography of the Arabic catalog: Arabic punctuation, Western digits, no direction marks, tatweel
// and guillemets, and the texts that the screens piece together.
#include "catalog_lint_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tw::l10n::lint;

namespace {

const std::string kArDataDir = TW_L10N_DATA_DIR;

// The catalog is loaded on the first call and shared by all tests here, so the reference stays
// valid between them.
const std::vector<LintEntry>& ar() {
  static const auto all = loadForLint(kArDataDir, "ar");
  return all;
}

// Takes only the first text of an entry; the tests that loop over texts see the others too.
std::u32string arText(const std::string& key) { return entryFor(ar(), key).texts.front(); }

// The range also takes in tatweel (0x0640), but not Arabic punctuation, digits or vowel marks.
bool isArabicLetter(char32_t c) { return c >= 0x0621 && c <= 0x064A; }

// The final sign shared with the English text; the Arabic question mark stands for '?'.
char32_t arFinalSign(const std::u32string& s) {
  // 0 stands both for an empty text and for one that ends in anything else. "الاتصال: " ends in a
  // space, so it gives 0 despite its colon; edge spaces are compared separately.
  if (s.empty()) return 0;
  char32_t c = s.back() == U'؟' ? U'?' : s.back();
  return c == U'.' || c == U'?' || c == U':' || c == U'…' || c == U')' ? c : 0;
}

// Keys whose final sign is the catalogs' own: a progress text without an ellipsis, and a failure
// followed by its advice.
const std::map<std::string, char32_t> kArOwnFinalSign{
    {"updateDownloading", 0}, {"homeServiceChecking", 0}, {"updateFailed", U'.'}};

}  // namespace

TEST(ArabicCatalogLint, NoDirectionMarksNoBreakSpacesOrEasternDigits) {
  for (const auto& e : ar()) {
    SCOPED_TRACE(e.key);
    for (const auto& t : e.texts) {
      for (char32_t c : t) {
        // In order: direction marks, embeddings and overrides, isolates, the zero-width non-joiner
        // and joiner, the no-break space, both sets of eastern digits, the presentation forms, and
        // the Persian yeh and keheh, which look much like the Arabic letters but are other
        // characters.
        bool banned = c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
                      (c >= 0x2066 && c <= 0x2069) || c == 0x200C || c == 0x200D || c == 0x00A0 ||
                      (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) ||
                      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) || c == 0x06CC ||
                      c == 0x06A9;
        // Several of these characters are invisible in print, so the message gives the code in
        // hex.
        EXPECT_FALSE(banned) << std::hex << static_cast<unsigned>(c) << " in " << encodeUtf8(t);
      }
    }
  }
}

TEST(ArabicCatalogLint, ArabicPunctuationAndItsSpacing) {
  // The Latin comma only inside the rule examples; the Latin question mark only as the wildcard
  // joined to "و".
  const std::set<std::string> ruleExamples{"ruleListInvalid", "ruleTextInvalid"};
  for (const auto& e : ar()) {
    SCOPED_TRACE(e.key);
    for (const auto& t : e.texts) {
      std::string u = encodeUtf8(t);
      EXPECT_EQ(countOf(t, U';'), 0u) << u;
      if (!ruleExamples.count(e.key)) {
        EXPECT_EQ(countOf(t, U','), 0u) << u;
      }
      for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == U'?') {
          // The test for i > 0 comes first so that a text opening with '?' fails instead of
          // reading before its start. The text pinned at the end of this test, with "* و?", is the
          // case that passes.
          EXPECT_TRUE(i > 0 && t[i - 1] == U'و') << u;
        }
      for (char32_t banned :
           {U'"', U'\u201C', U'\u201D', U'\'', U'\u2019', U'!', U'\u2192', U'\u203A', U'\u2014'})
        EXPECT_EQ(countOf(t, banned), 0u) << u;
      EXPECT_EQ(t.find(U"..."), std::u32string::npos) << u;
      // Each pair is a space before a closing sign or just inside a guillemet.
      for (const char32_t* gap : {U" .", U" :", U" ،", U" ؛", U" ؟", U"« ", U" »"})
        EXPECT_EQ(t.find(gap), std::u32string::npos) << u;
      // Only the numbers are compared, so a pair in the wrong order would still pass.
      EXPECT_EQ(countOf(t, U'«'), countOf(t, U'»')) << u;
      // Tatweel only stretches "ب" or "ل" before a Latin word or a sign, with a space after it.
      for (std::size_t i = 0; i < t.size(); ++i) {
        // So "بـ " before a Latin name passes, while a tatweel inside a word, at either end of the
        // text or without the space fails.
        if (t[i] != U'\u0640') continue;
        EXPECT_TRUE(i > 0 && (t[i - 1] == U'ب' || t[i - 1] == U'ل')) << u;
        EXPECT_TRUE(i + 1 < t.size() && t[i + 1] == U' ') << u;
      }
      // Edge spaces cannot be banned for every entry: "connectivity" ends with one and "entries"
      // begins with one, as pinned further down.
      if (e.service) {
        EXPECT_EQ(countOf(t, U'\n'), 0u) << u;
        EXPECT_EQ(t.find(U"  "), std::u32string::npos) << u;
        EXPECT_NE(t.front(), U' ');
        EXPECT_NE(t.back(), U' ');
      }
    }
  }
  EXPECT_EQ(arText("ruleActionDomainWildcardDesc"), U"مطابقة بأحرف البدل؛ يُدعم * و? فقط");
}

TEST(ArabicCatalogLint, EveryTextIsArabicButTheLatinOnes) {
  const std::set<std::string> latin{
      "actionTun",   "tun", "fakeipTtl", "geoResources",    "ipAsn",     "logcat",
      "matchTarget", "url", "userAgent", "signupEmailHint", "failedItem"};
  for (const auto& e : ar()) {
    const auto& t = e.texts.front();
    bool arabic = std::any_of(t.begin(), t.end(), isArabicLetter);
    // The equality works both ways: a listed key fails once its text gains an Arabic letter, and
    // an unlisted one fails without any. A key that changes sides has to change in the list too.
    EXPECT_EQ(arabic, !latin.count(e.key)) << e.key << ": " << encodeUtf8(t);
  }
}

TEST(ArabicCatalogLint, FinalSignsAndLineBreaksFollowEnglish) {
  for (const auto& e : ar()) {
    if (e.withArgs) continue;
    SCOPED_TRACE(e.key);
    const auto& t = e.texts.front();
    // An entry in the map replaces the English sign altogether, and its 0 demands that the text
    // end in none of the known signs.
    auto own = kArOwnFinalSign.find(e.key);
    EXPECT_EQ(arFinalSign(t), own != kArOwnFinalSign.end() ? own->second : arFinalSign(e.english))
        << encodeUtf8(t);
    EXPECT_EQ(countOf(t, U'\n'), countOf(e.english, U'\n')) << encodeUtf8(t);
    // A space at either edge is part of the text when screens join pieces, so it has to be there
    // exactly when English has it.
    EXPECT_EQ(t.front() == U' ', e.english.front() == U' ') << encodeUtf8(t);
    EXPECT_EQ(t.back() == U' ', e.english.back() == U' ') << encodeUtf8(t);
  }
}

TEST(ArabicCatalogLint, TextsThatScreensPieceTogether) {
  // The exact comparison keeps the trailing space here and the leading one below from being
  // trimmed.
  EXPECT_EQ(arText("connectivity"), U"الاتصال: ");
  EXPECT_EQ(arText("entries"), U" عنصر");
  EXPECT_EQ(arText("about"), U"حول");
  EXPECT_EQ(arText("zhCN"), U"الصينية المبسطة");
  EXPECT_EQ(arText("trayOpen"), U"فتح Tarnwick");

  // One Arabic word serves several English ones.
  const std::pair<const char*, const char*> shared[] = {
      {"homeLine", "fontFamily"},
      {"supportSubject", "address"},
      {"gatewayTabQr", "interfaceNameModeClear"},
      {"homeRefresh", "update"},
      {"homeNotConnected", "disconnected"},
      {"homeExitIp", "outboundIp"},
      {"gatewayActivate", "enhancedAuthConfirm"},
      {"supportSend", "submit"},
      {"homeModeGlobal", "global"},
      {"actionGlobalMode", "global"},
      {"actionProxy", "systemProxy"},
      {"actionTun", "tun"},
      {"gatewayTabAccount", "account"},
      {"shopPeriod", "duration"},
  };
  // Both keys of a pair must change together; giving one its own word means taking the pair out of
  // the list.
  for (const auto& [a, b] : shared) EXPECT_EQ(arText(a), arText(b)) << a << " / " << b;

  // The description quotes other labels, and the expected part is built from their current texts.
  // Renaming a label without updating the description therefore fails, here and in the two quotes
  // below.
  EXPECT_NE(arText("gatewayTvLoginDesc")
                .find(U"«" + arText("navMine") + U"» ← «" + arText("gatewayApproveTv") + U"»"),
            std::u32string::npos);
  EXPECT_EQ(arText("gatewayTvLoginDesc").back(), U':');
  EXPECT_NE(arText("mineTakeoverDesc").find(U"«" + arText("homeConnect") + U"»"),
            std::u32string::npos);
  EXPECT_NE(arText("shopRefusedUseUpgrade").find(U"«" + arText("shopUpgrade") + U"»"),
            std::u32string::npos);

  auto body = arText("enhancedAuthBody");
  EXPECT_EQ(countOf(body, U'\n'), 2u);
  EXPECT_EQ(countOf(body, U'•'), 3u);
  // rfind from position 0 tests the start only: the body opens with a bullet, and two breaks with
  // three bullets fit one item per line.
  EXPECT_EQ(body.rfind(U"• ", 0), 0u);

  for (const char* key : {"shopPlanNormalTagline", "shopPlanPremiumTagline"}) {
    auto t = arText(key);
    std::size_t seps = 0;
    // The search moves on by 3, the length of the separator; three separators make four parts.
    for (std::size_t at = t.find(U" · "); at != std::u32string::npos; at = t.find(U" · ", at + 3))
      ++seps;
    EXPECT_EQ(seps, 3u) << key;
  }
  // Of the period names only the quarter and the half year carry a digit.
  for (const char* key : {"shopPeriodMonthly", "shopPeriodQuarterly", "shopPeriodHalfYearly",
                          "shopPeriodYearly", "shopPeriodTwoYearly"}) {
    auto t = arText(key);
    bool digit = std::any_of(t.begin(), t.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
    // The quarter and the half year must have a Western digit and the other three must not, so a
    // digit gained or lost fails either way.
    EXPECT_EQ(digit, std::string(key) == "shopPeriodQuarterly" ||
                         std::string(key) == "shopPeriodHalfYearly")
        << key;
  }
}
