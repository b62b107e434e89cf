// Batch-input parsers: list values, key-value pairs and URLs, with their issues and counts.
#include "ui/form/input_parsing.h"
#include "ui/form/web_address.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using Strings = std::vector<std::string>;

TEST(ParseListInput, SplitsUnquotesAndCounts) {
  // Commas, including the full-width one, and line ends separate entries, while the list dash, the
  // quotes and the outer spaces are stripped. The second a is dropped without being counted:
  // skipped counts only the entry that already existed.
  const auto parsed =
      parseListInput("- a, b ,\r\n'c'\n\"d\"，'e'\n\n a \nexisting\n", {"existing"});
  EXPECT_EQ(parsed.entries, (Strings{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(parsed.skipped, 1);
  EXPECT_TRUE(parsed.isValid());
}

// A line that begins with a rule type keeps its commas and inner spaces, in lower case and inside
// quotes too. The last line begins with no such type and is split as usual.
TEST(ParseListInput, RuleLinesStayWhole) {
  const auto parsed =
      parseListInput("DOMAIN-SUFFIX,google.com,Proxy\n\"ip-cidr, 1.0.0.0/8, DIRECT\"\nfoo,bar");
  EXPECT_EQ(parsed.entries, (Strings{"DOMAIN-SUFFIX,google.com,Proxy", "ip-cidr, 1.0.0.0/8, DIRECT",
                                     "foo", "bar"}));
}

TEST(ParseListInput, IssuesByLine) {
  // With a limit of 8, the 12 characters of the second line are too long. Issues are found per
  // value, so the third line gives both an issue and an entry. Lines count from 1.
  const auto parsed = parseListInput(
      "ok\ntoolongvalue\nbad!, fine", {},
      [](const std::string& v) { return v.find('!') == v.npos; }, 8);
  EXPECT_EQ(parsed.entries, (Strings{"ok", "fine"}));
  EXPECT_EQ(parsed.issues,
            (std::vector<InputIssue>{{2, "toolongvalue", InputIssueKind::valueTooLong},
                                     {3, "bad!", InputIssueKind::invalidValue}}));
  EXPECT_FALSE(parsed.isValid());
}

TEST(ParseMapInput, SeparatorsQuotesAndIssues) {
  // A missing key or value reports the whole line, while a length issue reports only the part that
  // is too long: 7 characters against 6 for the key, 13 against 8 for the value. "A 9" repeats a
  // when case is ignored and is dropped uncounted, so the one skipped is k.
  const auto parsed = parseMapInput(
      "- a 1,\nb=2\nc: 3\nd = 4\n\"e\" '5'\nf\n=7\ng=\nlongkey x\nh verylongvalue\n\nA 9\nk v\n",
      {"k"}, true, 6, 8);
  EXPECT_EQ(parsed.entries,
            (std::vector<MapEntry>{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}));
  EXPECT_EQ(parsed.skipped, 1);
  EXPECT_EQ(parsed.issues,
            (std::vector<InputIssue>{{6, "f", InputIssueKind::missingValue},
                                     {7, "=7", InputIssueKind::missingValue},
                                     {8, "g=", InputIssueKind::missingValue},
                                     {9, "longkey", InputIssueKind::keyTooLong},
                                     {10, "verylongvalue", InputIssueKind::valueTooLong}}));
}

TEST(ParseMapInput, CaseRulesAndFirstWins) {
  // With case respected, only the second "Key" is a repeat and loses to the first, and "KEY"
  // matches nothing.
  const auto sensitive = parseMapInput("Key 1\nkey 2\nKey 3", {"KEY"}, false, 10, 10);
  EXPECT_EQ(sensitive.entries, (std::vector<MapEntry>{{"Key", "1"}, {"key", "2"}}));
  EXPECT_EQ(sensitive.skipped, 0);
  const auto ignoring = parseMapInput("Key 1\nkey 2\nOther 3", {"other"}, true, 10, 10);
  EXPECT_EQ(ignoring.entries, (std::vector<MapEntry>{{"Key", "1"}}));  // the key is kept as typed
  EXPECT_EQ(ignoring.skipped, 1);
}

TEST(ParseUrlInput, ShareLinksTokensAndIssues) {
  // Anything with a scheme passes, so only the token without one becomes an issue.
  auto accept = [](const std::string& t) {
    return ui::isWebAddress(QString::fromStdString(t)) || t.find("://") != std::string::npos;
  };
  // The vmess line stays one entry despite its spaces, while the first line is split at its space.
  const auto parsed = parseUrlInput(
      "- https://a.com/1 'https://b.com/2',\r\nvmess://abc def "
      "ghi\nnot-a-url\nhttps://a.com/1\nhttps://taken.com\n",
      {"https://taken.com"}, accept);
  EXPECT_EQ(parsed.entries, (Strings{"https://a.com/1", "https://b.com/2", "vmess://abc def ghi"}));
  EXPECT_EQ(parsed.skipped, 1);
  EXPECT_EQ(parsed.issues, (std::vector<InputIssue>{{3, "not-a-url", InputIssueKind::invalidUrl}}));
}

TEST(ParseUrlInput, UnknownSchemeLineIsSplit) {
  // Every token is accepted here, so the result shows the splitting alone: an unknown scheme does
  // not keep its line whole.
  const auto parsed = parseUrlInput("foo://x y", {}, [](const std::string&) { return true; });
  EXPECT_EQ(parsed.entries, (Strings{"foo://x", "y"}));
}

}  // namespace
}  // namespace tw
