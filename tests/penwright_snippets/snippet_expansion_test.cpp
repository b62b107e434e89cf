// Expanding snippet bodies: stops, defaults, nesting, escapes, indentation and the tab space.

#include <gtest/gtest.h>

#include "penwright/snippets/snippet_expansion.h"

namespace tw::penwright {
namespace {

struct ExpansionCase {
  const char* name;
  const char* body;
  const char* text;
  std::vector<SnippetRange> stops;
};

class SnippetExpansionTable : public testing::TestWithParam<ExpansionCase> {};

TEST_P(SnippetExpansionTable, ExpandsTextAndStops) {
  const ExpansionCase& c = GetParam();
  const SnippetExpansion e =
      expandSnippet(QString::fromUtf8(c.body), QStringLiteral("    "), QStringLiteral("  "));
  EXPECT_EQ(e.text, QString::fromUtf8(c.text));
  EXPECT_EQ(e.stops, c.stops);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, SnippetExpansionTable,
    testing::Values(
        // A key snippet: stop 1 after the space, the implicit end after it.
        ExpansionCase{"KeyColonStop", "port: $1", "port: ", {{6, 6}, {6, 6}}},
        ExpansionCase{"FunctionCall", "f(${1:x}, ${2:y})$0", "f(x, y)", {{2, 3}, {5, 6}, {7, 7}}},
        ExpansionCase{"CallWithFinalStopInside", "parse($0)", "parse()", {{6, 6}}},
        ExpansionCase{"Nested", "${1:a${2:b}c}", "abc", {{0, 3}, {1, 2}, {3, 3}}},
        // Numbers are visited in numeric order, not in order of appearance; 0 comes last.
        ExpansionCase{"NumericOrder", "$0${10:j}${2:b}", "jb", {{1, 2}, {0, 1}, {0, 0}}},
        ExpansionCase{"FirstOccurrenceWins", "${1:a}-${1:bb}", "a-bb", {{0, 1}, {4, 4}}},
        ExpansionCase{"BracedEmpty", "x${1}y", "xy", {{1, 1}, {2, 2}}},
        ExpansionCase{"EscapedDollar", "\\$1", "$1", {{2, 2}}},
        ExpansionCase{"EscapedBraceInDefault", "${1:a\\}b}", "a}b", {{0, 3}, {3, 3}}},
        ExpansionCase{"EscapedBackslash", "a\\\\$1", "a\\", {{2, 2}, {2, 2}}},
        ExpansionCase{"BackslashBeforeOther", "\\n\\x", "\\n\\x", {{4, 4}}},
        ExpansionCase{"DollarLetter", "$a ${x} ${1x}", "$a ${x} ${1x}", {{13, 13}}},
        ExpansionCase{"DollarAtEnd", "cost $", "cost $", {{6, 6}}},
        ExpansionCase{"ClosingBraceOutsideAStop", "{a}$1", "{a}", {{3, 3}, {3, 3}}},
        ExpansionCase{"UnclosedDefaultRunsToTheEnd", "${1:ab", "ab", {{0, 2}, {2, 2}}},
        // Offsets count scalars: an emoji is one, though it is two UTF-16 units.
        ExpansionCase{"ScalarsNotUnits",
                      "\xF0\x9F\x98\x80${1:\xF0\x9F\x9A\x80}",
                      "\xF0\x9F\x98\x80\xF0\x9F\x9A\x80",
                      {{1, 2}, {2, 2}}},
        ExpansionCase{
            "NewLineTakesTheIndentation", "a:\n\t${1:b}", "a:\n      b", {{9, 10}, {10, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnippetExpansion, HugeStopNumbersStillSortLast) {
  const SnippetExpansion e =
      expandSnippet(QStringLiteral("${99999999999:a}${1:b}"), QString(), QString());
  EXPECT_EQ(e.text, QStringLiteral("ab"));
  EXPECT_EQ(e.stops, (std::vector<SnippetRange>{{1, 2}, {0, 1}, {2, 2}}));
}

}  // namespace
}  // namespace tw::penwright
