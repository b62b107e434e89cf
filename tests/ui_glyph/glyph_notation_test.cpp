/*
 * Checks the text notation for glyphs, from single lines up to the catalogue merged from several
 * files. Both parseGlyphNotation and mergeGlyphCatalog return either a table or an error with a
 * line and a message, so each test first asserts which one it holds and only then reads it. Good
 * input is checked shape by shape. Bad input is checked by line number and by a fragment of the
 * message.
 */
#include <gtest/gtest.h>

#include "ui/glyph/glyph_catalog.h"
#include "ui/glyph/glyph_notation.h"

namespace tw::ui {
namespace {

TEST(GlyphNotationTest, ReadsEveryShapeKindWithItsFlags) {
  // A line gives the kind, the role, any flags and then the numbers. Commas bind the numbers of
  // one vertex, and a third one is optional, as in 3,4,0.5.
  const auto parsed = parseGlyphNotation(R"(
# a comment
glyph sample mirrored
  poly line closed 1,2 3,4,0.5 5,1
  box body 3 4 21 20 3
  circle detail filled 7 8 1.1
  oval detail 8.2 3.2 15.8 20.8
  arc line 12 12 8 0 1.5
  link line 12 5.2 5.2 17.6 2.4
  path body filled "M3 3L21 3L12 20Z"
same copy sample
)");
  ASSERT_TRUE(std::holds_alternative<GlyphTable>(parsed));
  const GlyphTable& table = std::get<GlyphTable>(parsed);
  // Two entries from one drawing, since the same line adds a second name that has all seven
  // shapes.
  ASSERT_EQ(table.size(), 2u);
  const Glyph& g = table.at("sample");
  EXPECT_TRUE(g.mirrored);
  ASSERT_EQ(g.shapes.size(), 7u);
  EXPECT_TRUE(g.shapes[0].closed);
  EXPECT_EQ(g.shapes[0].vertices[1], (GlyphVertex{3, 4, 0.5}));
  EXPECT_EQ(g.shapes[0].role, GlyphRole::line);
  // The numbers are kept in the order written, so the fifth of the box, its corner radius, is
  // v[4].
  EXPECT_EQ(g.shapes[1].v[4], 3);
  EXPECT_TRUE(g.shapes[2].filled);
  EXPECT_EQ(g.shapes[2].role, GlyphRole::detail);
  EXPECT_EQ(g.shapes[5].kind, GlyphShapeKind::link);
  EXPECT_TRUE(g.shapes[6].filled);
  EXPECT_FALSE(g.shapes[6].outline().isEmpty());
  EXPECT_EQ(table.at("copy").shapes.size(), 7u);
}

TEST(GlyphNotationTest, ReportsTheLineOfAMistake) {
  struct Case {
    const char* text;
    int line;
    const char* words;
  };
  const Case table[] = {
      {"box body 1 2 3 4 5", 1, "outside a glyph"},
      {"glyph a\n  box body 1 2 3 4", 2, "takes 5 numbers"},
      {"glyph a\n  circle edge 1 2 3", 2, "not a role"},
      {"glyph a\n  poly line 1,1 1,1", 2, "same place"},
      {"glyph a\n  poly line 1,1", 2, "two vertices"},
      {"glyph a\n  box body 1 x 3 4 5", 2, "not a number"},
      {"glyph a\n  path body \"M3 3 L\"", 2, "path data"},
      {"glyph a\n  path body \"M3 3", 2, "not closed"},
      {"glyph a\n  box body closed 1 2 3 4 5", 2, "only a poly"},
      {"glyph a\n  star body 1", 2, "not a shape"},
      {"glyph a\n circle body 1 1 1\nglyph a", 3, "defined twice"},
      {"same b a", 1, "not defined above"},
      {"glyph a\nglyph b\n circle body 1 1 1", 0, "no shapes"},
  };
  for (const Case& c : table) {
    const auto parsed = parseGlyphNotation(QString::fromUtf8(c.text));
    ASSERT_TRUE(std::holds_alternative<GlyphNotationError>(parsed)) << c.text;
    // Refers into parsed, so it is valid only within this pass of the loop.
    const auto& error = std::get<GlyphNotationError>(parsed);
    EXPECT_EQ(error.line, c.line) << c.text;
    // Only a fragment is compared, which leaves the rest of the message free to change.
    EXPECT_TRUE(error.message.contains(QString::fromUtf8(c.words)))
        << c.text << ": " << error.message.toStdString();
  }
}

TEST(GlyphNotationTest, TheCompiledCatalogReads) {
  const auto files = glyphCatalogFiles();
  ASSERT_FALSE(files.empty()) << "no glyph files are compiled in";
  const auto parsed = mergeGlyphCatalog(files);
  // The text after the assertion is built only when it fails. That matters because std::get for
  // the error would throw if parsed held a table.
  ASSERT_TRUE(std::holds_alternative<GlyphTable>(parsed))
      << std::get<GlyphNotationError>(parsed).line << ": "
      << std::get<GlyphNotationError>(parsed).message.toStdString();
  const GlyphTable& table = std::get<GlyphTable>(parsed);
  // The rules picture: a body and three bullet-and-line pairs.
  const Glyph& list = table.at("list");
  // One body and three pairs make 1 + 3 * 2 = 7. Bullets come before their lines, at 1, 3 and 5,
  // so shape 5 is the last bullet and v[1] is its centre's y.
  ASSERT_EQ(list.shapes.size(), 7u);
  EXPECT_TRUE(list.shapes[1].filled);
  EXPECT_EQ(list.shapes[5].v[1], 16);
  EXPECT_EQ(table.at("nodes").shapes[3].kind, GlyphShapeKind::link);
  EXPECT_EQ(table.at("check").shapes[0].vertices.size(), 3u);
}

TEST(GlyphNotationTest, MergingNamesTheFileAndRefusesANameDefinedTwice) {
  // Each file is valid by itself, so the clash shows up only in the merge. The message has to name
  // the second file, where the name is defined again.
  const std::vector<GlyphCatalogFile> twice = {{"a.glyphs", "glyph dot\n  circle body 12 12 4\n"},
                                               {"b.glyphs", "glyph dot\n  circle body 12 12 5\n"}};
  const auto merged = mergeGlyphCatalog(twice);
  ASSERT_TRUE(std::holds_alternative<GlyphNotationError>(merged));
  EXPECT_TRUE(std::get<GlyphNotationError>(merged).message.contains("b.glyphs"));
  EXPECT_TRUE(std::get<GlyphNotationError>(merged).message.contains("dot"));

  const std::vector<GlyphCatalogFile> broken = {{"c.glyphs", "glyph dot\n  blob body 1\n"}};
  const auto failed = mergeGlyphCatalog(broken);
  ASSERT_TRUE(std::holds_alternative<GlyphNotationError>(failed));
  // The line counts within the broken file, which is why the message has to start with that file's
  // name.
  EXPECT_EQ(std::get<GlyphNotationError>(failed).line, 2);
  EXPECT_TRUE(std::get<GlyphNotationError>(failed).message.startsWith("c.glyphs: "));
}

}  // namespace
}  // namespace tw::ui
