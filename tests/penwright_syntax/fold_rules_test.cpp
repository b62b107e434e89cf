// The fold rule, held to one table on both sides: the editor's line-by-line rule and the native
// library's whole-document pass (what documents over 10,000 lines use) must find the same folds,
// so a document that crosses the limit keeps its folds.

#include <QStringList>

#include "penwright/folding/fold_rules.h"
#include "penwright/rope.h"
#include "../penwright/penwright_fixture.h"
#include "quor_api/binding/rope_editor.h"

namespace tw::penwright {
namespace {

using Folds = std::vector<std::pair<int, int>>;

// Runs each table row through foldsOfLines and through quor::foldsComputeAll on a rope of the same
// text, and expects both to give the row's folds in the row's order. A fold is a pair of
// zero-based lines, the header and the last line inside. The other two tests go below that: one
// checks the indent, blank-line and colon helpers, the other records which line ranges
// foldEndForLine asks a FoldSource for.
struct FoldCase {
  const char* name;
  const char* text;
  int tab;
  Folds folds;
};

const FoldCase kCases[] = {
    {"empty", "", 2, {}},
    {"colon block ends before a blank line and a dedent", "a:\n  b\n  c\n\nd", 2, {{0, 2}}},
    {"colon with nothing deeper after it", "a:\nb\n  c", 2, {}},
    {"deeper lines without a colon", "a\n  b\n  c", 2, {}},
    {"trailing white space after the colon", "a: \t\n  b\nc", 2, {{0, 1}}},
    {"blank lines inside stay, trailing ones do not", "a:\n  b\n\n  c\n\n\nd", 2, {{0, 3}}},
    {"nested colon blocks", "x:\n  y:\n    z\n  w\nv", 2, {{0, 3}, {1, 2}}},
    {"a YAML list item is no header",
     "proxies:\n  - name: a\n    type: ss\nrules:\n  - MATCH",
     2,
     {{0, 2}, {3, 4}}},
    {"paren then brace closed together", "f(a, {\n  b\n  c\n})\nd", 2, {{0, 3}}},
    {"closing on the very next line", "[1,\n2]", 2, {{0, 1}}},
    {"a brace never closed", "a {\n  b\n  c", 2, {}},
    {"brackets closed on the header", "f(x)\n  y\n)", 2, {}},
    {"inner pairs do not end the fold", "{\n  [\n  ]\n  (\n}", 2, {{0, 4}, {1, 2}}},
    {"a stray closer on the header is ignored", "}{\n  x\n}", 2, {{0, 2}}},
    {"a closer of another kind is ignored", "{\n)\n}", 2, {{0, 2}}},
    {"the first kind to close ends it", "([\n])\n", 2, {{0, 1}}},
    {"two openers of one kind: the first close ends it", "{{\n}\n}", 2, {{0, 1}}},
    {"colon and bracket: the nearer end wins", "if (x ||:\n  y)\n  z\nw", 2, {{0, 1}}},
    {"colon and bracket: the indent end is nearer", "k: (:\n  a\nb\n)", 2, {{0, 1}}},
    {"brackets in strings count too", "a: '{'\n  b\n}", 2, {{0, 2}}},
    {"a tab reaches the next stop", "a:\n\tb\n    c\nd", 4, {{0, 2}}},
    {"a space then a tab is one stop", "a:\n \tb\n    c\n     d", 4, {{0, 3}}},
    {"tab size 1", "a:\n\tb\n c", 1, {{0, 2}}},
    {"non-ASCII text", "ключ:\n  значение 😀 {\n  }\n", 2, {{0, 2}, {1, 2}}},
    {"a JavaScript function",
     "function main(config) {\n  if (x) {\n    y();\n  }\n  return;\n}\n",
     2,
     {{0, 5}, {1, 3}}},
    {"JSON", "{\n  \"a\": [\n    1\n  ],\n  \"b\": {}\n}", 2, {{0, 5}, {1, 3}}},
    {"white space only lines are blank", "a:\n  b\n \t \n  c\nd", 2, {{0, 3}}},
};

// A final newline leaves an empty last line in the list, and an empty text gives one empty line,
// not none.
QStringList linesOf(const char* text) { return QString::fromUtf8(text).split(QLatin1Char('\n')); }

class FoldRulesTest : public test::NativeTest {};

TEST_F(FoldRulesTest, EditorAndNativeLibraryFindTheSameFolds) {
  for (const FoldCase& c : kCases) {
    EXPECT_EQ(foldsOfLines(linesOf(c.text), c.tab), c.folds) << "editor: " << c.name;
    auto rope = Rope::create(QString::fromUtf8(c.text));
    const auto native = await(quor::foldsComputeAll(rope->bridge(), c.tab));
    Folds pairs;
    for (const auto& r : native) pairs.emplace_back(r.startLine, r.endLine);
    EXPECT_EQ(pairs, c.folds) << "native: " << c.name;
    // The pass was given the rope's bridge, so the rope is let go only after await has returned.
    rope->dispose();
  }
}

TEST(FoldRules, LeadingIndentAndBlankLines) {
  struct Case {
    const char16_t* text;
    int tab;
    int columns;
  };
  // A tab moves to the next multiple of the tab size: at size 4, four spaces and a tab go from
  // column 4 to 8, while one space and a tab reach 4. Size 0 counts as 1. A form feed or U+3000
  // ends the count, though isBlankLine below takes a form feed as white space.
  const Case cases[] = {
      {u"", 4, 0},     {u"x", 4, 0},       {u"  x", 4, 2},       {u"\tx", 4, 4},
      {u" \tx", 4, 4}, {u"    \tx", 4, 8}, {u"\t\tx", 2, 4},     {u"\tx", 0, 1},
      {u"\tx", 1, 1},  {u"\f x", 4, 0},    {u"  \u3000x", 4, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(leadingIndentColumns(QStringView(c.text), c.tab), c.columns)
        << QString::fromUtf16(c.text).toStdString() << " tab " << c.tab;
  EXPECT_TRUE(isBlankLine(u""));
  EXPECT_TRUE(isBlankLine(u" \t\r\f\v"));
  EXPECT_FALSE(isBlankLine(u" x"));
  EXPECT_TRUE(endsWithColon(u"a:  \t"));
  EXPECT_FALSE(endsWithColon(u"a: b"));
  EXPECT_FALSE(endsWithColon(u"   "));
}

TEST(FoldRules, LongScansReadInGrowingChunks) {
  QStringList lines{QStringLiteral("a:")};
  for (int i = 0; i < 5000; ++i) lines << QStringLiteral("  x");
  lines << QStringLiteral("b");
  std::vector<std::pair<int, int>> calls;
  // Hands out the half-open range [first, end) and notes each request, so the test can see how far
  // a scan reads.
  const FoldSource source{[&](int first, int end) {
                            calls.emplace_back(first, end);
                            return lines.mid(first, end - first);
                          },
                          static_cast<int>(lines.size()), 2};
  EXPECT_EQ(foldEndForLine(0, lines[0], source), 5000);
  // 16, 32, … 1024, then 1024 at a time: few calls for a long block.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], std::make_pair(1, 17));
  EXPECT_EQ(calls[1], std::make_pair(17, 49));
  // Reads end at 17, 49, 113, 241, 497, 1009, 2033, 3057, 4081 and 5002, the last cut to the line
  // count: ten calls.
  EXPECT_EQ(calls.back().second, static_cast<int>(lines.size()));
  EXPECT_LE(calls.size(), 12u);
  // A scan that stops early reads one chunk.
  calls.clear();
  EXPECT_EQ(foldEndForLine(5000, lines[5000], source), std::nullopt);
  EXPECT_EQ(bracketFoldEnd(0, QStringLiteral("a:"), source), std::nullopt);
  EXPECT_TRUE(calls.empty());  // no bracket left open: nothing read
}

}  // namespace
}  // namespace tw::penwright
