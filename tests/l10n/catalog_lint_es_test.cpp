// Typography of the Spanish catalog: opening question marks, quotation marks, plain spaces only,
// and the texts that the screens piece together.
#include "catalog_lint_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tw::l10n::lint;

namespace {

const std::string kEsDataDir = TW_L10N_DATA_DIR;

const std::vector<LintEntry>& es() {
  static const auto all = loadForLint(kEsDataDir, "es");
  return all;
}

std::u32string esText(const std::string& key) { return entryFor(es(), key).texts.front(); }

// A question mark that is the wildcard character of a rule description ("* y ?").
bool isWildcard(const std::u32string& t, std::size_t i) {
  return i >= 4 && t.compare(i - 4, 4, U"* y ") == 0;
}

char32_t esFinalSign(const std::u32string& s) {
  auto end = s.find_last_not_of(U' ');
  if (end == std::u32string::npos) return 0;
  char32_t c = s[end];
  if (c == U'?' && isWildcard(s, end)) return 0;
  return c == U'.' || c == U'?' || c == U':' || c == U'…' ? c : 0;
}

// Keys whose final sign is the catalogs' own: a progress text without an ellipsis, and a failure
// followed by its advice.
const std::map<std::string, char32_t> kEsOwnFinalSign{
    {"updateDownloading", 0}, {"homeServiceChecking", 0}, {"updateFailed", U'.'}};

}  // namespace

TEST(SpanishCatalogLint, EveryQuestionOpensWithAnInvertedMark) {
  for (const auto& e : es()) {
    SCOPED_TRACE(e.key);
    for (const auto& t : e.texts) {
      // Each closing mark has its own opening one since the previous question or sentence end.
      std::size_t open = 0;
      for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == U'¿') ++open;
        if (t[i] != U'?' || isWildcard(t, i)) continue;
        EXPECT_GT(open, 0u) << encodeUtf8(t);
        if (open) --open;
      }
      EXPECT_EQ(open, 0u) << encodeUtf8(t);
    }
  }
  EXPECT_EQ(esText("cacheCorrupt"), U"La caché está dañada. ¿Borrarla?");
}

TEST(SpanishCatalogLint, PlainSpacesAndTheAllowedSigns) {
  for (const auto& e : es()) {
    SCOPED_TRACE(e.key);
    for (const auto& t : e.texts) {
      std::string u = encodeUtf8(t);
      for (char32_t banned : {U'\u00A0', U'\'', U'\u2019', U'"', U'!', U'¡', U'\u2014'})
        EXPECT_EQ(countOf(t, banned), 0u) << u;
      EXPECT_EQ(t.find(U"..."), std::u32string::npos) << u;
      // No space before a colon, semicolon or question mark, as in any Spanish text.
      for (const char32_t* gap : {U" :", U" ;", U" ,"})
        EXPECT_EQ(t.find(gap), std::u32string::npos) << u;
      for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i] == U'?' && !isWildcard(t, i)) {
          EXPECT_NE(t[i - 1], U' ') << u;
        }
      // The client quotes with curly marks, two service texts with guillemets and no inner space.
      if (e.service) {
        EXPECT_EQ(countOf(t, U'\u201C') + countOf(t, U'\u201D'), 0u) << u;
        EXPECT_EQ(t.find(U"« "), std::u32string::npos) << u;
        EXPECT_EQ(t.find(U" »"), std::u32string::npos) << u;
        EXPECT_EQ(countOf(t, U'\u2192'), 0u) << u;
      } else {
        EXPECT_EQ(countOf(t, U'«') + countOf(t, U'»') + countOf(t, U'\u203A'), 0u) << u;
        if (!e.withArgs) {
          EXPECT_EQ(countOf(t, U'\u2013'), 0u) << u;
        }
      }
      EXPECT_EQ(countOf(t, U'\u201C'), countOf(t, U'\u201D')) << u;
      EXPECT_EQ(countOf(t, U'«'), countOf(t, U'»')) << u;
    }
  }
}

TEST(SpanishCatalogLint, FinalSignsAndLineBreaksFollowEnglish) {
  for (const auto& e : es()) {
    if (e.withArgs) continue;
    SCOPED_TRACE(e.key);
    const auto& t = e.texts.front();
    auto own = kEsOwnFinalSign.find(e.key);
    EXPECT_EQ(esFinalSign(t), own != kEsOwnFinalSign.end() ? own->second : esFinalSign(e.english))
        << encodeUtf8(t);
    EXPECT_EQ(countOf(t, U'\n'), countOf(e.english, U'\n')) << encodeUtf8(t);
    EXPECT_EQ(t.front() == U' ', e.english.front() == U' ') << encodeUtf8(t);
    EXPECT_EQ(t.back() == U' ', e.english.back() == U' ') << encodeUtf8(t);
  }
}

TEST(SpanishCatalogLint, TextsThatScreensPieceTogether) {
  EXPECT_EQ(esText("connectivity"), U"Conectividad: ");
  EXPECT_EQ(esText("entries"), U" entradas");
  EXPECT_EQ(esText("tun"), U"TUN");
  EXPECT_EQ(esText("proxies"), U"Proxies");
  EXPECT_EQ(esText("gatewayTvLoginDesc").find(U"Yo › Iniciar sesión en un televisor") !=
                std::u32string::npos,
            true);
  EXPECT_EQ(esText("gatewayTvLoginDesc").back(), U':');
  EXPECT_EQ(esText("mineTakeoverDesc").rfind(U"«" + esText("homeConnect") + U"»", 0), 0u);
  EXPECT_NE(esText("shopRefusedUseUpgrade").find(U"«" + esText("shopUpgrade") + U"»"),
            std::u32string::npos);
  EXPECT_EQ(esText("gatewayErrorTokenExpired"), esText("gatewaySessionExpired"));

  struct Split {
    const char* key;
    std::vector<std::u32string> parts;
  } splits[] = {
      {"shopPlanNormalTagline",
       {U"La mejor relación calidad-precio", U"líneas comunes", U"hasta 30 Mbps",
        U"más barato para toda la familia"}},
      {"shopPlanPremiumTagline",
       {U"Dedicado y estable", U"líneas exclusivas Premium", U"hasta 150 Mbps", U"streaming e IA"}},
  };
  for (const auto& s : splits) {
    SCOPED_TRACE(s.key);
    auto t = esText(s.key);
    std::vector<std::u32string> parts;
    for (std::size_t from = 0;;) {
      auto at = t.find(U" · ", from);
      parts.push_back(t.substr(from, at == std::u32string::npos ? at : at - from));
      if (at == std::u32string::npos) break;
      from = at + 3;
    }
    EXPECT_EQ(parts, s.parts);
  }

  auto body = esText("enhancedAuthBody");
  EXPECT_EQ(countOf(body, U'\n'), 2u);
  EXPECT_EQ(body.rfind(U"• ", 0), 0u);
  EXPECT_EQ(countOf(body, U'•'), 3u);
}
