// English texts that screens quote word for word must stay exactly as written.
#include "catalog_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tw::l10n;

namespace {

struct Quoted {
  std::string key;
  std::string text;
  int line;
};

// Reads rows of key, tab, text. A file that cannot be opened gives an empty result rather than an
// error, so the caller has to check for that.
std::vector<Quoted> quotedTexts() {
  std::ifstream in(TW_L10N_TEST_DIR "/english_quoted.tsv", std::ios::binary);
  std::vector<Quoted> out;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Counted before the skip, so the number is the row's position in the file, with blank and #
    // rows included.
    ++n;
    if (line.empty() || line[0] == '#') continue;
    // Only the first tab separates; any later tab belongs to the text.
    auto tab = line.find('\t');
    out.push_back({line.substr(0, tab), line.substr(tab + 1), n});
  }
  return out;
}

}  // namespace

TEST(EnglishTexts, QuotedTextsAreHeldExactly) {
  const auto& en = test::realCatalog("en");
  auto table = quotedTexts();
  // Without this a missing or empty table would let the loop below pass without comparing
  // anything.
  ASSERT_FALSE(table.empty());
  for (const auto& q : table) {
    SCOPED_TRACE(q.key);
    auto it = en.byKey.find(q.key);
    ASSERT_NE(it, en.byKey.end());
    // The quoted text is parsed like a catalog text before both are spelled out, so rows in the
    // table must use catalog syntax, including its escapes for braces and newlines.
    EXPECT_EQ(test::spelled(it->second->segments), test::spelled(tool::parseText(q.text)));
  }
}

TEST(EnglishTexts, GatewayFailureTextsAreTheQuotedOnes) {
  // The failure texts a signed request or a code can end in; each names what to do next.
  const std::pair<const char*, const char*> cases[] = {
      {"gatewayErrorClock",
       "This device's clock is wrong. Set the correct date and time, then try again."},
      {"gatewayErrorSignature",
       "The request could not be verified. Check that the device's clock is right, then try "
       "again."},
      {"gatewayErrorAuthFailed",
       "Not accepted. Check the account and password, the code or the link."},
      {"gatewayErrorCodeExpired", "The code has expired. Get a new one."},
      {"gatewayErrorDeviceKeyInUse",
       "This device is still signed in to another account. Sign out on this device first, then "
       "sign in again."},
      {"gatewayErrorTokenExpired", "Your sign-in has expired. Please sign in again."},
  };
  const auto& en = test::realCatalog("en");
  for (const auto& [key, text] : cases) {
    SCOPED_TRACE(key);
    // Stops here if the key is absent, since the at() below needs it to be present.
    ASSERT_TRUE(en.byKey.count(key));
    EXPECT_EQ(test::literalText(en.byKey.at(key)->segments), text);
  }
}

TEST(EnglishTexts, EveryKeyOfTheFormatHasAnEnglishText) {
  const auto& en = test::realCatalog("en");
  // Walks the format rather than the catalog, and does not look at whether a key is asked. A key
  // added to the format therefore fails here until English has a text for it.
  for (const auto& decl : test::realFormat().keys) {
    auto it = en.byKey.find(decl.key);
    ASSERT_NE(it, en.byKey.end()) << decl.key;
    EXPECT_FALSE(test::literalText(it->second->segments).empty()) << decl.key;
  }
}
