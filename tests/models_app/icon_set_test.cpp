/*
 * Pins down how an icon set document is read and how icons are matched to a name by their file
 * names. Error cases go through errorOf, which turns a thrown exception into its text, so one
 * comparison covers both the throw and its message. The matching tests score the icons first, in
 * input order, and then pass the scored matches to the ranking, so either step can fail on its
 * own.
 */
#include <gtest/gtest.h>

#include "models/app/icon_match.h"
#include "models/app/icon_set.h"

namespace tw {
namespace {

// Gives an empty string when parsing succeeds, so a document accepted by mistake fails the
// comparison with the expected message.
std::string errorOf(const std::string& doc) {
  try {
    parseIconSet(doc);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

TEST(IconSet, DocumentErrors) {
  EXPECT_EQ(errorOf("[]"), "Not an icon set");
  EXPECT_EQ(errorOf(R"({"icons": {}})"), "Not an icon set");
  EXPECT_EQ(errorOf(R"({"name": "x"})"), "Not an icon set");
  // The entries fail for different reasons: a foreign scheme, an address without a host, a bare
  // number, and a url that is not text. Bad entries are dropped one at a time; the error comes
  // only when none is left.
  EXPECT_EQ(
      errorOf(
          R"({"icons": [{"url": "ftp://a.example/x.png"}, {"url": "https:///x"}, 5, {"url": 3}]})"),
      "An icon set without icons");
  EXPECT_FALSE(errorOf("{not json").empty());
  // A set is a list of addresses: a document beyond the cap is refused unread, and an address
  // longer than an icon's is skipped like any other entry that fails.
  EXPECT_EQ(errorOf(std::string(kMaxIconSetBytes + 1, ' ')), "An icon set too large to read");
  // The prefix comes on top of kMaxIconUrlLength characters, so the address is too long whatever
  // the constant's value.
  const std::string longUrl = "https://a.example/" + std::string(kMaxIconUrlLength, 'x');
  EXPECT_EQ(errorOf(R"({"icons": [{"url": ")" + longUrl + R"("}]})"), "An icon set without icons");
  EXPECT_EQ(parseIconSet(R"({"icons": [{"url": ")" + longUrl +
                         R"("}, {"url": "https://a.example/b.png"}]})")
                .icons.size(),
            1u);
}

TEST(IconSet, DocumentReading) {
  // Six entries give five icons, because the fourth repeats the first address and is dropped
  // although its name differs. A blank name counts as missing, and the last path segment,
  // percent-decoded, takes its place; a trailing slash is ignored, and an address without a path
  // gives an empty name.
  const auto set = parseIconSet(R"({"name": "  Flags ", "icons": [
      {"url": "https://a.example/icons/tv.png"},
      {"url": "https://a.example/icons/"},
      {"url": "HTTPS://b.example"},
      {"url": "https://a.example/icons/tv.png", "name": "duplicate"},
      {"url": "http://c.example/x/hong%20kong.svg", "name": "   "},
      {"url": "http://c.example/y.svg", "name": "  TV "}]})");
  EXPECT_EQ(set.name, "Flags");
  ASSERT_EQ(set.icons.size(), 5u);
  EXPECT_EQ(set.icons[0].name, "tv.png");
  EXPECT_EQ(set.icons[1].name, "icons");
  EXPECT_EQ(set.icons[2].name, "");
  EXPECT_EQ(set.icons[3].name, "hong kong.svg");
  EXPECT_EQ(set.icons[4].name, "TV");
  EXPECT_EQ(parseIconSet(R"({"name": 5, "icons": [{"url": "https://a.example/a"}]})").name, "");
}

TEST(IconSet, LabelsAndStoredForm) {
  EXPECT_EQ((IconSetIcon{"hong_kong.png", "u"}.label()), "hong kong");
  EXPECT_EQ((IconSetIcon{"a.b.svg", "u"}.label()), "a.b");
  // Removing the extension here would leave nothing, so the name stays whole.
  EXPECT_EQ((IconSetIcon{".png", "u"}.label()), ".png");
  IconSet set;
  set.id = 3;
  EXPECT_EQ(set.cover(), "");
  EXPECT_EQ(set.updatingKey(), "icon_set_3");
  set.icons = {{"a", "https://x/a"}, {"b", "https://x/b"}};
  EXPECT_EQ(set.cover(), "https://x/a");
  EXPECT_EQ(iconsToJson(set.icons).dump(),
            R"([{"name":"a","url":"https://x/a"},{"name":"b","url":"https://x/b"}])");
  EXPECT_EQ(iconsFromJson(iconsToJson(set.icons)), set.icons);
  EXPECT_THROW(iconsFromJson(Json::parse(R"([{"name": "a"}])")), FormatException);
}

TEST(IconMatch, ScoresAndRanking) {
  const std::vector<IconSetIcon> icons{{"video.png", "u1"},
                                       {"Video-Plus.svg", "u2"},
                                       {"vid.png", "u3"},
                                       {"deo.png", "u4"},
                                       {"vi.png", "u5"}};
  const auto matches = scoreFor(icons, "Video");
  std::vector<int> scores;
  for (const auto& m : matches) scores.push_back(m.score);
  // In input order: video equals the query and gets 3, Video-Plus contains it and gets 1, vid and
  // deo are parts of it and get 2. The icon vi.png yields no match.
  EXPECT_EQ(scores, (std::vector<int>{3, 1, 2, 2}));
  std::vector<std::string> ranked;
  for (const auto& icon : rankIconMatches(matches)) ranked.push_back(icon.name);
  EXPECT_EQ(ranked,
            (std::vector<std::string>{"video.png", "vid.png", "deo.png", "Video-Plus.svg"}));

  // Case, extension and punctuation are ignored, so h-k.svg matches HK; a query of punctuation
  // alone matches nothing.
  const auto hk = matchIconNames({"hk.png", "HK", "hongkong.png", "h-k.svg"}, "HK");
  ASSERT_EQ(hk.size(), 3u);
  for (const auto& m : hk) EXPECT_EQ(m.score, 3);
  EXPECT_TRUE(matchIconNames({"a.png"}, "!!!").empty());
}

TEST(IconMatch, RankingCapsAndDeduplicates) {
  std::vector<IconMatch> matches;
  for (int i = 0; i < 30; ++i)
    matches.push_back({{"n" + std::to_string(i), "u" + std::to_string(i)}, 3, 3});
  EXPECT_EQ(rankIconMatches(matches).size(), 24u);
  // Both matches share one address, so only the better scored, 5 against 1, survives.
  const auto one = rankIconMatches({{{"first", "same"}, 5, 1}, {{"second", "same"}, 1, 3}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].name, "first");
}

}  // namespace
}  // namespace tw
