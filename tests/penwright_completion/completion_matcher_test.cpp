// Ranking of candidates against the typed prefix: the score classes, the order and the cut.

#include <gtest/gtest.h>

#include "penwright/completion/completion_matcher.h"

namespace tw::penwright {
namespace {

PenwrightSuggestion plain(const char* label) { return {QString::fromUtf8(label), {}, {}}; }

std::vector<QString> labelsOf(const std::vector<PenwrightSuggestion>& list) {
  std::vector<QString> out;
  for (const auto& s : list) out.push_back(s.label);
  return out;
}

struct ScoreCase {
  const char* label;
  const char* prefix;
  std::optional<int> score;
};

TEST(CompletionScore, ClassesAndLengths) {
  const ScoreCase cases[] = {
      {"mixed-port", "mi", 3090},    // prefix, same case
      {"mixed-port", "MI", 2990},    // prefix, other case
      {"mixed-port", "port", 1984},  // segment after "-" at 6
      {"mixed-port", "mp", 990},     // loose
      {"noResolve", "re", 1989},     // segment at the lower-to-upper change, at 2
      {"noResolve", "nc", std::nullopt},
      {"a_b.c", "c", 2000 - 4 - 5},  // segment after "."
      {"abc", "", 0},
      {"v2ray", "ray", std::nullopt},  // a digit starts no segment
      {"", "a", std::nullopt},
      {"ab", "abc", std::nullopt},  // the label ends first
      {"ABC", "bc", std::nullopt},  // upper after upper is no segment
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " / " + c.prefix);
    EXPECT_EQ(completionScore(QString::fromUtf8(c.label), QString::fromUtf8(c.prefix)), c.score);
  }
}

TEST(RankSuggestions, OrdersByClassThenLengthThenOfferedOrder) {
  const std::vector<PenwrightSuggestion> candidates{plain("xx-port"), plain("port-b"),
                                                    plain("pot"),     plain("port-a"),
                                                    plain("Port"),    plain("nothing")};
  // "Port" prefix other case 2996; "port-b" and "port-a" prefix same case 3094 each, kept in
  // offered order; "pot" fails; "xx-port" a segment match.
  EXPECT_EQ(labelsOf(rankSuggestions(u"port", candidates)),
            (std::vector<QString>{"port-b", "port-a", "Port", "xx-port"}));
}

TEST(RankSuggestions, FirstOccurrenceWinsAndBareEchoesGo) {
  const PenwrightSnippet snip{QStringLiteral("name: ")};
  const std::vector<PenwrightSuggestion> candidates{
      {QStringLiteral("name"), QStringLiteral("first"), std::nullopt},
      {QStringLiteral("name"), QStringLiteral("second"), snip},
      {QStringLiteral("nam"), std::nullopt, std::nullopt},  // equal to the prefix: dropped
      {QStringLiteral("na"), std::nullopt, std::nullopt},   // shorter than the prefix
  };
  const auto ranked = rankSuggestions(u"nam", candidates);
  ASSERT_EQ(ranked.size(), 1u);
  EXPECT_EQ(ranked[0].detail, QStringLiteral("first"));
  EXPECT_FALSE(ranked[0].snippet);

  const std::vector<PenwrightSuggestion> echo{{QStringLiteral("nam"), std::nullopt, snip}};
  EXPECT_EQ(rankSuggestions(u"nam", echo).size(), 1u);  // it may insert more than its label
}

TEST(RankSuggestions, CutsToSixtyKeepingTheBest) {
  std::vector<PenwrightSuggestion> candidates;
  for (int i = 0; i < 100; ++i)
    candidates.push_back({QStringLiteral("key%1").arg(i, 3, 10, QLatin1Char('0')), {}, {}});
  candidates.push_back(plain("k"));  // shortest, offered last
  const auto ranked = rankSuggestions(u"k", candidates);
  ASSERT_EQ(ranked.size(), static_cast<size_t>(kMaxSuggestions));
  EXPECT_EQ(ranked.front().label, QStringLiteral("key000"));  // "k" equals the prefix: dropped
  EXPECT_EQ(ranked.back().label, QStringLiteral("key059"));
}

TEST(CompleteFrom, EmptyPrefixGivesNothingAndNoMatchGivesAnEmptyList) {
  const std::vector<PenwrightSuggestion> candidates{plain("alpha")};
  EXPECT_FALSE(completeFrom(u"", candidates));
  const auto none = completeFrom(u"zz", candidates);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->prefix, QStringLiteral("zz"));
  EXPECT_TRUE(none->suggestions.empty());
}

}  // namespace
}  // namespace tw::penwright
