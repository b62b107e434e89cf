// Folds, bracket partners, indent guides and words over small documents, with tiny leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "editor_text.h"

using quor::rope::FoldRange;
using quor::rope::Guide;
using quor::rope::Rope;

namespace {
const std::string kYaml =
    "proxies:\n"           // 0
    "  - name: 🚀 a\n"     // 1
    "    type: ss\n"       // 2
    "\n"                   // 3
    "  - name: b\n"        // 4
    "    port: 1\n"        // 5
    "rules:\n"             // 6
    "  - MATCH,DIRECT\n";  // 7
}

TEST(EditorText, FoldsByIndentationAndBrackets) {
  struct Case {
    std::string text;
    std::uint32_t tab;
    std::vector<FoldRange> folds;
  };
  const std::vector<Case> cases = {
      {"", 4, {}},
      // Indentation folds only under a line ending in ':'.
      {kYaml, 2, {{0, 5}, {6, 7}}},
      // A bracket left open folds through the line that closes it, also on the very next line.
      {"const main = (config) => {\n  return config;\n}\n", 2, {{0, 2}}},
      {"f({\nx,\ny\n});\n[1,\n2]\n", 4, {{0, 3}, {4, 5}}},
      // A tab counts up to the next tab stop.
      {"a:\n\tb: 1\n\tc:\n\t\td😀\n", 4, {{0, 3}, {2, 3}}},
  };
  for (const auto& c : cases)
    for (const std::size_t leaf : {2u, 1024u})
      EXPECT_EQ(quor::rope::computeFolds(Rope::fromText(c.text, leaf), c.tab), c.folds) << c.text;
}

TEST(EditorText, MatchingBrackets) {
  // Offsets count scalars: the emoji is one.
  const std::string text = "a😀{b[(c)]}\n)(";
  const Rope rope = Rope::fromText(text, 2);
  struct Case {
    std::uint64_t at;
    std::optional<std::uint64_t> partner;
  };
  const Case cases[] = {
      {2, 9},
      {9, 2},
      {4, 8},
      {8, 4},
      {5, 7},
      {7, 5},
      {6, std::nullopt},   // the letter between
      {0, std::nullopt},   // not a bracket
      {11, std::nullopt},  // a closing one with nothing before
      {12, std::nullopt},  // an opening one with nothing after
      {99, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(quor::rope::matchingBracket(rope, c.at), c.partner) << c.at;
  // Other kinds in between do not disturb the pairing.
  EXPECT_EQ(quor::rope::matchingBracket(Rope::fromText("{ ] ) }"), 0), 6u);
}

TEST(EditorText, GuidesForAViewport) {
  const Rope rope = Rope::fromText(kYaml, 3);
  // endLine is the first line after the block; levels nest.
  const std::vector<Guide> all = {{0, 6, 0, 0}, {1, 3, 1, 2}, {4, 6, 1, 2}, {6, 8, 0, 0}};
  EXPECT_EQ(quor::rope::computeGuides(rope, 0, 7, 2), all);
  // A window inside a block still sees the blocks around it, and only those reaching in.
  EXPECT_EQ(quor::rope::computeGuides(rope, 5, 5, 2),
            (std::vector<Guide>{{0, 6, 0, 0}, {4, 6, 1, 2}}));
  EXPECT_EQ(quor::rope::computeGuides(rope, 3, 3, 2), (std::vector<Guide>{{0, 6, 0, 0}}));
  EXPECT_TRUE(quor::rope::computeGuides(rope, 99, 120, 2).empty());
  EXPECT_TRUE(quor::rope::computeGuides(Rope(), 0, 0, 4).empty());
}

namespace {

// Every block of the whole text by the plain rule, cut to a window: the answer the viewport
// computation must give however far its blocks reach.
std::vector<Guide> guidesOfWholeText(const std::string& text, std::uint64_t first,
                                     std::uint64_t last, std::uint32_t tab) {
  struct Shape {
    int indent = 0;
    bool blank = true;
  };
  std::vector<Shape> shapes(1);
  bool inIndent = true;
  for (const char c : text) {
    Shape& s = shapes.back();
    if (c == '\n') {
      shapes.emplace_back();
      inIndent = true;
    } else if (inIndent && c == ' ') {
      ++s.indent;
    } else if (inIndent && c == '\t') {
      s.indent += static_cast<int>(tab - s.indent % tab);
    } else if (c != '\r') {
      inIndent = false;
      s.blank = false;
    }
  }
  last = std::min<std::uint64_t>(last, shapes.size() - 1);
  std::vector<Guide> out;
  if (first >= shapes.size() || last < first) return out;
  std::vector<std::pair<int, int>> stack;  // line, indent
  int lastNonBlank = -1;
  auto close = [&](int indent) {
    while (!stack.empty() && stack.back().second >= indent) {
      const auto [line, level] = stack.back();
      stack.pop_back();
      if (lastNonBlank > line && line + 1 <= static_cast<int>(last) &&
          lastNonBlank >= static_cast<int>(first))
        out.push_back({line, lastNonBlank + 1, static_cast<int>(stack.size()), level});
    }
  };
  for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
    if (shapes[i].blank) continue;
    close(shapes[i].indent);
    stack.push_back({i, shapes[i].indent});
    lastNonBlank = i;
  }
  close(-1);
  std::sort(out.begin(), out.end(), [](const Guide& a, const Guide& b) {
    return a.startLine != b.startLine ? a.startLine < b.startLine : a.indentLevel < b.indentLevel;
  });
  return out;
}

// A document of nested blocks with blank lines, tabs, carriage returns, white-space-only lines
// and long runs at one depth, from a fixed seed.
std::string nestedDocument(unsigned seed, int lines) {
  std::string text;
  int depth = 0;
  for (int i = 0; i < lines; ++i) {
    seed = seed * 1103515245u + 12345u;
    const unsigned pick = (seed >> 16) % 23;
    if (pick == 0) {
      text += "\n";
      continue;
    }
    if (pick == 1) {
      text += "   \t \n";
      continue;
    }
    if (pick < 5 && depth < 6)
      ++depth;
    else if (pick < 8 && depth > 0)
      --depth;
    else if (pick == 8)
      depth = 0;
    text += pick == 9 ? std::string(static_cast<size_t>(depth), '\t')
                      : std::string(static_cast<size_t>(depth) * 2, ' ');
    text += "k" + std::to_string(i) + (pick == 10 ? ": v\r\n" : ":\n");
  }
  if (seed % 3 == 0) text += "  ";  // a last line of only white space
  return text;
}

}  // namespace

// The view's guides come from the rope's summaries of leading white space: the blocks that
// reach into a window are those of the whole text, with any leaf size and after edits that
// rebuild parts of the tree.
TEST(EditorText, ViewportGuidesMatchTheWholeText) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const std::string text = nestedDocument(seed, 260);
    for (const std::size_t leaf : {5u, 17u, 64u, 1024u}) {
      const Rope rope = Rope::fromText(text, leaf);
      rope.checkInvariants();
      for (const std::uint32_t tab : {2u, 4u})
        for (std::uint64_t first = 0; first < 265; first += 11)
          for (const std::uint64_t span : {0u, 3u, 40u}) {
            ASSERT_EQ(quor::rope::computeGuides(rope, first, first + span, tab),
                      guidesOfWholeText(text, first, first + span, tab))
                << "seed " << seed << " leaf " << leaf << " tab " << tab << " lines " << first
                << ".." << first + span;
          }
    }
  }
  // Edits keep the summaries true: a block opener typed far above, a margin line taken out.
  std::string text = nestedDocument(7, 300);
  Rope rope = Rope::fromText(text, 9);
  const auto edit = [&](std::uint64_t at, std::uint64_t end, const std::string& with) {
    rope.replace(at, end, with);
    text.replace(at, end - at, with);  // ASCII: chars are bytes
    rope.checkInvariants();
  };
  edit(0, 0, "top:\n");
  edit(40, 60, "\n\n    deep:\n      x\n");
  edit(text.size() / 2, text.size() / 2 + 30, "");
  edit(text.size() - 1, text.size(), "\n  \n");
  for (std::uint64_t first = 0; first < 300; first += 7)
    ASSERT_EQ(quor::rope::computeGuides(rope, first, first + 20, 2),
              guidesOfWholeText(text, first, first + 20, 2))
        << "after edits, lines " << first << "..";
}

// A search for a less indented line offers only lines that may be, nearest first, and finds the
// one line at the margin thousands of lines up.
TEST(EditorText, LineSearchesOfferTheNearestCandidates) {
  std::string text = "rules:\n";
  for (int i = 0; i < 5000; ++i) text += "  - DOMAIN,host" + std::to_string(i) + ".test,DIRECT\n";
  text += "tail: 1\n";
  const Rope rope = Rope::fromText(text, 64);
  int offered = 0;
  const auto margin = [&](std::uint64_t line) {
    ++offered;
    return rope.line(line).rfind(' ', 0) != 0;
  };
  EXPECT_EQ(rope.findLineBefore(4000, 1, margin), std::optional<std::uint64_t>(0));
  EXPECT_LE(offered, 2) << "only lines that may start at the margin are offered";
  offered = 0;
  EXPECT_EQ(rope.findLineAfter(10, 1, margin), std::optional<std::uint64_t>(5001));
  EXPECT_LE(offered, 1);
  // Any non-blank line: the nearest one, past blank ones.
  const Rope gaps = Rope::fromText("a\n\n  \n b\n\n\n", 2);
  const auto any = [](std::uint64_t) { return true; };
  EXPECT_EQ(gaps.findLineBefore(5, UINT32_MAX, any), std::optional<std::uint64_t>(3));
  EXPECT_EQ(gaps.findLineAfter(0, UINT32_MAX, any), std::optional<std::uint64_t>(3));
  EXPECT_EQ(gaps.findLineAfter(3, UINT32_MAX, any), std::nullopt);
  EXPECT_EQ(gaps.findLineBefore(3, UINT32_MAX, any), std::optional<std::uint64_t>(0));
  EXPECT_EQ(gaps.findLineBefore(0, UINT32_MAX, any), std::nullopt);
}

TEST(EditorText, WordsAreDistinctInFirstOrder) {
  const Rope rope = Rope::fromText(
      "proxy-groups: [a, 9lives, _x, $y, café, 😀😀]\nproxy-groups - url-test-\n", 2);
  EXPECT_EQ(quor::rope::extractWords(rope),
            (std::vector<std::string>{"proxy-groups", "_x", "$y", "café", "😀😀", "url-test"}));
}
