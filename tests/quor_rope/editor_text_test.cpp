// Folds, bracket partners, indent guides and words over small documents, with tiny leaves.

#include <gtest/gtest.h>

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
      {kYaml, 2, {{0, 5}, {1, 2}, {4, 5}, {6, 7}}},
      // A bracket pair folds to the line before its partner; one spanning two lines does not fold.
      {"const main = (config) => {\n  return config;\n}\n", 2, {{0, 1}}},
      {"f({\nx,\ny\n});\n[1,\n2]\n", 4, {{0, 2}}},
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

TEST(EditorText, WordsAreDistinctInFirstOrder) {
  const Rope rope = Rope::fromText(
      "proxy-groups: [a, 9lives, _x, $y, café, 😀😀]\nproxy-groups - url-test-\n", 2);
  EXPECT_EQ(quor::rope::extractWords(rope),
            (std::vector<std::string>{"proxy-groups", "_x", "$y", "café", "😀😀", "url-test"}));
}
