// Text helpers: separators, first valid value, web addresses, file names, unique labels, search,
// lists.
#include "common/list_ext.h"
#include "base/search_query.h"
#include "base/text_ext.h"
#include "base/unique_label.h"
#include "base/web_uri.h"

#include <gtest/gtest.h>

#include <set>

namespace tw {
namespace {

using Pieces = std::vector<std::string>;

// The variant tells the caller whether there was really a list. Runs of commas, semicolons and
// blanks count as one separator and empty pieces are dropped. With fewer than two pieces left the
// input comes back untouched, so "only," keeps its comma and " single " its blanks.
TEST(SplitByMultipleSeparators, ListOnlyFromTwoPieces) {
  const std::vector<std::pair<std::string, std::variant<Pieces, std::string>>> cases = {
      {"1.1.1.1, 8.8.8.8", Pieces{"1.1.1.1", "8.8.8.8"}},
      {"a;;b  c,", Pieces{"a", "b", "c"}},
      {" single ", std::string(" single ")},
      {"", std::string("")},
      {",,;", std::string(",,;")},
      {"only,", std::string("only,")},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(splitByMultipleSeparators(input), expected) << input;
}

// Candidates are tried in order, the first argument before the list. Missing and blank ones are
// skipped, and if none remains the result is an empty string.
TEST(TakeFirstValid, FirstNonBlankTrimmed) {
  EXPECT_EQ(takeFirstValid(std::string("  a "), {"b"}), "a");
  EXPECT_EQ(takeFirstValid(std::string(" \t"), {std::nullopt, " ", " c "}), "c");
  EXPECT_EQ(takeFirstValid(std::nullopt, {std::nullopt}), "");
  EXPECT_EQ(takeFirstValid(std::string("\u3000x\u3000")), "x");  // Unicode white space
}

TEST(WebUri, SchemesHostsAndAtSigns) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.com/sub?token=1", true},
      {"http://example.com", true},
      {"ftp://files.example.com/a", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://user:pa@ss@example.com/x", true},  // bare "@" in the user part
      {"https://a@b@c@example.com", true},
      {"file:///etc/passwd", false},
      {"https:///nohost", false},
      {"example.com", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"vmess://abc", false},
      {"https://exa mple.com", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(isUrl(text), ok) << text;
  const auto url = webUri("https://user:pa@ss@example.com/x");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->host().toStdString(), "example.com");
  EXPECT_EQ(url->password().toStdString(), "pa@ss");
}

// The stem ends at the last dot, but a dot in first place starts a name and no extension, so
// ".hidden" stays whole.
TEST(FileNames, StemAndUrlFileName) {
  const std::vector<std::pair<std::string, std::string>> stems = {{"config.yaml", "config"},
                                                                  {"a.b.c", "a.b"},
                                                                  {".hidden", ".hidden"},
                                                                  {"plain", "plain"},
                                                                  {"x.", "x"}};
  for (const auto& [in, out] : stems) EXPECT_EQ(fileStem(in), out) << in;
  // The name is the last path segment that is not empty, without the query and with percent codes
  // decoded. An address without a path, or one that cannot be parsed, gives an empty name.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"https://h.com/path/file.yaml?x=1", "file.yaml"},
      {"https://h.com/dir/", "dir"},
      {"https://h.com", ""},
      {"https://h.com/a%20b.txt", "a b.txt"},
      {"http://[bad", ""},
  };
  for (const auto& [in, out] : names) EXPECT_EQ(urlFileName(in), out) << in;
}

TEST(TextExt, LtrFlagsBase64AndSvg) {
  EXPECT_EQ(ltr("abc"), "\u2066abc\u2069");
  // Each letter becomes a regional indicator symbol, counted from U+1F1E6 for A: U is 20 letters
  // on, which gives U+1F1FA. Input other than two letters is returned as it is.
  EXPECT_EQ(countryFlagEmoji("us"), "\U0001F1FA\U0001F1F8");
  EXPECT_EQ(countryFlagEmoji("JP"), "\U0001F1EF\U0001F1F5");
  EXPECT_EQ(countryFlagEmoji("USA"), "USA");
  EXPECT_EQ(countryFlagEmoji("1a"), "1a");
  EXPECT_EQ(getBase64("data:image/png;base64,aGVsbG8="), std::optional<std::string>("hello"));
  // An empty payload counts as no data, the same as an undecodable one, so callers do not receive
  // an empty string as a result.
  EXPECT_EQ(getBase64("data:image/png;base64,"), std::nullopt);
  EXPECT_EQ(getBase64("data:image/png;base64,@@@"), std::nullopt);
  EXPECT_EQ(getBase64("no marker"), std::nullopt);
  EXPECT_TRUE(isSvg("data:image/svg+xml;base64,AAAA"));
  EXPECT_FALSE(isSvg("data:image/png;base64,AAAA"));
  // For a web address the end of the path decides, whatever its case and without the query; ".svg"
  // in the middle of a name is not enough.
  EXPECT_TRUE(isSvg("https://x.com/icons/A.SVG?v=2"));
  EXPECT_FALSE(isSvg("https://x.com/a.svg.png"));
}

// A counter already at the end is taken off before counting. "Proxy(1)" is therefore counted as
// "Proxy" and, with 1 and 2 taken, becomes "Proxy(3)" and not "Proxy(1)(1)".
TEST(UniqueLabelFor, CountersAndTheSixtyFourUnitCut) {
  const std::set<std::string> takenSet = {"Proxy", "Proxy(1)", "Proxy(2)", "Rule (3)", "Fallback"};
  auto taken = [&](const std::string& s) { return takenSet.count(s) > 0; };
  EXPECT_EQ(uniqueLabelFor("  New  ", "x", taken), "New");
  EXPECT_EQ(uniqueLabelFor("Proxy", "", taken), "Proxy(3)");
  EXPECT_EQ(uniqueLabelFor("Proxy(1)", "", taken), "Proxy(3)");
  EXPECT_EQ(uniqueLabelFor("Rule (3)", "", taken),
            "Rule (4)");  // the blank before the counter stays
  // A blank label is replaced by the second argument, which is trimmed and then made unique in the
  // same way. If both are blank, as in the next check, the result stays empty.
  EXPECT_EQ(uniqueLabelFor("  ", " Fallback ", taken), "Fallback(1)");
  EXPECT_EQ(uniqueLabelFor("", "", taken), "");
  const std::string long70(70, 'x');
  EXPECT_EQ(uniqueLabelFor(long70, "", taken), std::string(64, 'x'));
  auto all64Taken = [](const std::string& s) { return s == std::string(64, 'x'); };
  // The counter has to fit inside the limit too: "(1)" takes 3 units, so the label is cut to 61.
  EXPECT_EQ(uniqueLabelFor(long70, "", all64Taken), std::string(61, 'x') + "(1)");
  EXPECT_EQ(uniqueLabelFor("a(1234567890)", "",
                           [](const std::string& s) { return s == "a(1234567890)"; }),
            "a(1234567890)(1)");  // ten digits are no counter
}

// The limit counts UTF-16 units. Here 63 letters and one emoji make 65 units, and a cut at 64
// would leave half a pair, so the whole emoji goes and 63 units remain.
TEST(UniqueLabelFor, CutNeverSplitsASurrogatePair) {
  std::string label(63, 'a');
  label += "\U0001F600";  // units 64 and 65
  const std::string result = uniqueLabelFor(label, "", [](const std::string&) { return false; });
  EXPECT_EQ(result, std::string(63, 'a'));
}

// The optional note lets a search run over records with a missing field.
struct Item {
  std::string name;
  std::optional<std::string> note;
};

TEST(SearchQuery, TermsAndMatching) {
  EXPECT_EQ(SearchQuery("  Hong\tKONG  node ").terms(),
            (std::vector<std::string>{"hong", "kong", "node"}));
  EXPECT_FALSE(SearchQuery("   ").hasTerms());
  // Every term must be found, but each may be in a different field: "kong" is in the first and
  // "hk" in the third. Without the third field the match fails.
  const SearchQuery query("kong hk");
  EXPECT_TRUE(query.matches({"Hong Kong", std::nullopt, "HK-01"}));
  EXPECT_FALSE(query.matches({"Hong Kong"}));
  // Fields are joined by a line feed: a term never matches across two fields.
  EXPECT_FALSE(SearchQuery("ab").matches({"a", "b"}));
  EXPECT_TRUE(SearchQuery("").matches({}));
}

TEST(SearchQuery, WhereMatchesKeepsOrderAndUsesTheCache) {
  const std::vector<Item> items = {
      {"Alpha", "fast"}, {"Beta", std::nullopt}, {"Gamma", "FAST lane"}};
  int calls = 0;
  // Counts how often an item's fields are gathered, which shows whether the cache was used.
  auto fields = [&](const Item& item) {
    ++calls;
    return SearchFields{item.name, item.note};
  };
  SearchCache cache;
  const auto found = whereMatches(items, SearchQuery("fast"), fields, &cache);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "Alpha");
  EXPECT_EQ(found[1].name, "Gamma");
  whereMatches(items, SearchQuery("a"), fields, &cache);
  EXPECT_EQ(calls, 3);  // the second search reused the joined texts
  EXPECT_EQ(whereMatches(items, SearchQuery(" "), fields).size(), 3u);
  const std::vector<std::string> texts = {"one", "two"};
  // The same cache is handed another list with another element type. It must not answer with texts
  // stored for the items above.
  EXPECT_EQ(
      whereMatches(
          texts, SearchQuery("TW"), [](const std::string& s) { return SearchFields{s}; }, &cache),
      (std::vector<std::string>{"two"}));
}

TEST(ListExt, ReorderPutChunksToggle) {
  const std::vector<int> list = {0, 1, 2, 3};
  // The target is the position in the finished list, after the element has been taken out: moving
  // 0 to 3 puts it last.
  EXPECT_EQ(copyAndReorder(list, 0, 3), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(copyAndReorder(list, 3, 1), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_THROW(copyAndReorder(list, 4, 0), std::out_of_range);
  // A match is replaced in its place; without a match the new value goes to the front.
  EXPECT_EQ(copyAndPut(list, 9, [](int v) { return v == 2; }), (std::vector<int>{0, 1, 9, 3}));
  EXPECT_EQ(copyAndPut(list, 9, [](int v) { return v == 7; }), (std::vector<int>{9, 0, 1, 2, 3}));
  std::vector<int> many(1801);
  const auto parts = chunks(many);
  // 1801 elements at the default size of 900 make two full chunks and a rest of one.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].size(), 900u);
  EXPECT_EQ(parts[2].size(), 1u);
  EXPECT_TRUE(chunks(std::vector<int>{}).empty());
  std::set<int> set = {1};
  addOrRemove(set, 1);
  addOrRemove(set, 2);
  EXPECT_EQ(set, (std::set<int>{2}));
}

// Old entries ahead of the first new one are kept in front of the new list: {1, 2, 3} followed by
// {3, 4} gives 1, 2, 3, 4 with the shared 3 once. The limit then cuts at the end, so {1, 2} with
// {5, 6} and a limit of 3 loses the 6.
TEST(ListExt, RetainTrimmedHead) {
  using V = std::vector<int>;
  EXPECT_EQ(retainTrimmedHead(V{}, V{1}, 10), V{1});
  EXPECT_EQ(retainTrimmedHead(V{1, 2}, V{1, 2, 3}, 10), (V{1, 2, 3}));
  EXPECT_EQ(retainTrimmedHead(V{1, 2, 3}, V{3, 4}, 10), (V{1, 2, 3, 4}));
  EXPECT_EQ(retainTrimmedHead(V{1, 2}, V{5, 6}, 3), (V{1, 2, 5}));
  // Entries are matched by key. 20 and 21 both have key 2, so 10 is kept and the new 21 takes the
  // place of 20.
  EXPECT_EQ(retainTrimmedHead(V{10, 20}, V{21, 30}, 10, [](int v) { return v / 10; }),
            (V{10, 21, 30}));
}

}  // namespace
}  // namespace tw
