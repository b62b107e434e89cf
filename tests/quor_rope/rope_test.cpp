// The rope against a plain string model, with tiny leaves to force splits, merges and height
// changes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rope.h"
#include "text_input.h"

using quor::rope::OpenError;
using quor::rope::OpenErrorKind;
using quor::rope::Rope;
using quor::rope::Unit;

namespace {

// Scalars of a valid UTF-8 string, each as its bytes.
std::vector<std::string> scalars(const std::string& s) {
  // Steps by the length that the lead byte announces, so "x😀y" comes out as three elements of 1, 4
  // and 1 bytes. The continuation bytes are not looked at, which is why the input has to be valid
  // UTF-8.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = quor::rope::scalarLength(static_cast<unsigned char>(s[i]));
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// The model's answers, computed the slow way.
struct Model {
  // One element per scalar, so an index into this vector is a char offset in the rope and the
  // element's size is its width in bytes.
  std::vector<std::string> chars;
  std::string text() const {
    std::string t;
    for (const auto& c : chars) t += c;
    return t;
  }
  std::vector<std::string> lines() const {
    // Starting with one empty line gives the empty text one line and gives "a\n" two, "a" and "".
    // The line feeds themselves are left out.
    std::vector<std::string> out{""};
    for (const auto& c : chars)
      if (c == "\n")
        out.emplace_back();
      else
        out.back() += c;
    return out;
  }
};

// Every conversion at every offset, every line, and the structure.
void expectSame(const Rope& rope, const Model& model) {
  // The structure is checked before anything else, so a malformed tree is reported with its dump
  // and not as a puzzling conversion error further down.
  ASSERT_NO_THROW(rope.checkInvariants()) << rope.dump();
  const std::string text = model.text();
  ASSERT_EQ(rope.text(), text) << rope.dump();
  ASSERT_EQ(rope.lenChars(), model.chars.size());
  ASSERT_EQ(rope.lenBytes(), text.size());
  const auto lines = model.lines();
  ASSERT_EQ(rope.lenLines(), lines.size());
  std::uint64_t bytes = 0, utf16 = 0, line = 0;
  // The end of the text is a valid offset too, hence <=. The break below leaves before a character
  // is read there.
  for (std::size_t c = 0; c <= model.chars.size(); ++c) {
    ASSERT_EQ(rope.charToByte(c), bytes) << c;
    ASSERT_EQ(rope.byteToChar(bytes), c);
    ASSERT_EQ(rope.charToUtf16(c), utf16);
    ASSERT_EQ(rope.utf16ToChar(utf16), c);
    ASSERT_EQ(rope.charToLine(c), line) << c << "\n" << rope.dump();
    if (c == model.chars.size()) break;
    const auto& ch = model.chars[c];
    if (ch.size() == 4) {  // inside a surrogate pair rounds up to after it
      // In "x😀y" the emoji is char 1 and starts at UTF-16 offset 1, so offset 2 falls between its
      // halves and has to give char 2.
      ASSERT_EQ(rope.utf16ToChar(utf16 + 1), c + 1);
    }
    bytes += ch.size();
    // Scalars of four UTF-8 bytes are those above U+FFFF, which UTF-16 writes as two units.
    utf16 += ch.size() == 4 ? 2 : 1;
    // Counted after the checks, so a line feed still belongs to the line it ends and the next char
    // is the first of the new line.
    line += ch == "\n";
  }
  std::uint64_t start = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    ASSERT_EQ(rope.lineToChar(l), start) << l;
    ASSERT_EQ(rope.line(l), lines[l]);
    // The extra one is the line feed that the model's lines leave out.
    start += scalars(lines[l]).size() + 1;
  }
  ASSERT_EQ(rope.lines(0, lines.size()), lines);
}

const std::vector<std::string> kTexts = {
    "",
    "a\nb",
    "a\n",
    "\n\n\n",
    "x😀y",
    "😀\n𝄞𝄞\n\n中文\nlast",
    "proxy-groups:\n  - name: 🚀 Auto\n    type: url-test\n",
};

}  // namespace

TEST(Rope, MatchesTheModelForEveryTextAndLeafSize) {
  // 1024 is longer than each of the texts, so that run covers an uncut text, while the small sizes
  // cut the same text into many leaves.
  for (const std::size_t leaf : {1u, 2u, 5u, 1024u})
    for (const auto& text : kTexts) {
      SCOPED_TRACE(testing::Message() << "leaf " << leaf << " text " << text);
      expectSame(Rope::fromText(text, leaf), Model{scalars(text)});
    }
}

TEST(Rope, EdgeCasesTheEditorRelies) {
  const Rope empty;
  EXPECT_EQ(empty.lenChars(), 0u);
  EXPECT_EQ(empty.lenLines(), 1u);
  EXPECT_EQ(empty.line(0), "");
  EXPECT_EQ(empty.charToLine(0), 0u);

  const Rope ab = Rope::fromText("a\nb");
  EXPECT_EQ(ab.lenLines(), 2u);
  EXPECT_EQ(ab.lineToChar(1), 2u);
  EXPECT_EQ(ab.charToLine(1), 0u);
  EXPECT_EQ(ab.charToLine(2), 1u);
  EXPECT_EQ(ab.lines(0, 2), (std::vector<std::string>{"a", "b"}));

  const Rope trailing = Rope::fromText("a\n");
  // The offset behind a final line feed lies on an empty last line, where a cursor at the end of
  // the text would stand.
  EXPECT_EQ(trailing.charToLine(trailing.lenChars()), 1u);
  EXPECT_EQ(trailing.line(1), "");

  EXPECT_EQ(Rope::fromText("😀").lenChars(), 1u);
  // Past the end clamps instead of reading outside the text.
  EXPECT_EQ(ab.slice(1, 99), "\nb");
  // A line number past the end reads as empty text, but its start is that of the last line: 2
  // here, not the length 3.
  EXPECT_EQ(ab.line(7), "");
  EXPECT_EQ(ab.lineToChar(7), 2u);
}

TEST(Rope, RandomEditsKeepEveryConversionExact) {
  const std::vector<std::string> pieces = {"a", "\n", "😀", "é", "中", "𝄞\n", "xyz\n\n", "  q"};
  for (const std::size_t leaf : {2u, 3u, 8u, 64u}) {
    // Seeding with the leaf size repeats the same edits on each run with the same standard
    // library, so a failing step can be reproduced.
    std::mt19937 rng(static_cast<unsigned>(leaf));
    Rope rope(leaf);
    Model model;
    for (int step = 0; step < 300; ++step) {
      const std::size_t len = model.chars.size();
      std::uniform_int_distribution<std::size_t> pos(0, len);
      std::size_t a = pos(rng), b = pos(rng);
      // After the swap a <= b holds. Both may be equal, which makes the removal an empty one.
      if (a > b) std::swap(a, b);
      if (rng() % 3 == 0 && len > 0) {
        // remove takes two offsets, the second exclusive, just like the vector's erase. It does
        // not take a start and a length as sameText does.
        rope.remove(a, b);
        model.chars.erase(model.chars.begin() + a, model.chars.begin() + b);
      } else {
        std::string ins;
        // Joins up to five pieces. With none, the insert is empty and must leave the rope as it
        // was.
        for (unsigned k = rng() % 6; k-- > 0;) ins += pieces[rng() % pieces.size()];
        rope.insert(a, ins);
        // A piece such as "𝄞\n" holds several scalars, so the inserted text is cut again to keep
        // one element per scalar in the model.
        const auto add = scalars(ins);
        model.chars.insert(model.chars.begin() + a, add.begin(), add.end());
      }
      // The full comparison visits every offset, so it runs on each 25th step and the others check
      // only the structure. An ASSERT inside expectSame returns from that function alone; the
      // wrapper is what ends the test here.
      if (step % 25 == 0)
        ASSERT_NO_FATAL_FAILURE(expectSame(rope, model)) << "step " << step;
      else
        ASSERT_NO_THROW(rope.checkInvariants()) << rope.dump();
    }
    // The last full comparison in the loop is at step 275, so the final state still needs one.
    expectSame(rope, model);
  }
}

TEST(Rope, SnapshotsStayUnchangedWhileEitherSideIsEdited) {
  Rope rope = Rope::fromText("one\ntwo😀\nthree\n", 2);
  // This copy is never edited. It shows that neither the insert into rope nor the removal from
  // snap reaches text they had in common.
  const Rope before = rope;
  Rope snap = rope;
  EXPECT_TRUE(rope.sameText(snap));
  rope.insert(4, "🚀");
  EXPECT_FALSE(rope.sameText(snap));
  // The splice that undoes the insert makes them equal again, both ways round.
  EXPECT_TRUE(rope.sameText(snap, 4, 1, ""));
  // The splice applies to the rope the call is made on, and the argument is compared as it stands.
  EXPECT_TRUE(snap.sameText(rope, 4, 0, "🚀"));
  snap.remove(0, 4);
  EXPECT_EQ(before.text(), "one\ntwo😀\nthree\n");
  EXPECT_EQ(snap.text(), "two😀\nthree\n");
  EXPECT_EQ(rope.text(), "one\n🚀two😀\nthree\n");
  rope.checkInvariants();
  snap.checkInvariants();
  before.checkInvariants();
}

TEST(Rope, SameTextCases) {
  struct Case {
    const char* a;
    const char* b;
    // Both count chars of a, not bytes: start 1 and length 1 in "a😀c" cover the whole four-byte
    // emoji.
    std::uint64_t start, length;
    const char* splice;
    bool same;
  };
  const Case cases[] = {
      {"", "", 0, 0, "", true},
      {"abc", "abd", 0, 0, "", false},
      {"a😀c", "a𝄞c", 1, 1, "𝄞", true},
      {"line\nold\nend", "line\nnew text\nend", 5, 3, "new text", true},
      {"abc", "abcd", 3, 0, "d", true},
      {"abc", "ab", 2, 5, "", true},  // a splice past the end is clamped
      {"abc", "xbc", 0, 1, "y", false},
  };
  // The second rope is built with leaf size 2, which none of the first ones use, so equality must
  // come from the text and not from how the leaves are cut.
  for (const auto& c : cases)
    for (const std::size_t leaf : {1u, 3u, 1024u})
      EXPECT_EQ(
          Rope::fromText(c.a, leaf).sameText(Rope::fromText(c.b, 2), c.start, c.length, c.splice),
          c.same)
          << c.a << " / " << c.b << " leaf " << leaf;
}

TEST(Rope, DumpShowsSplitsAtLineFeeds) {
  // Each line with its line feed takes 3 of the 4 that a leaf may hold. Filling leaves to the
  // limit would cut inside lines, as in "ab\nc"; the expected dump ends each leaf at a line feed.
  // The totals are five times three characters and five line feeds.
  const Rope rope = Rope::fromText("ab\ncd\nef\ngh\nij\n", 4);
  rope.checkInvariants();
  EXPECT_EQ(rope.dump(),
            "node b15 c15 u15 l5\n"
            "  \"ab\\n\"\n"
            "  \"cd\\n\"\n"
            "  \"ef\\n\"\n"
            "  \"gh\\n\"\n"
            "  \"ij\\n\"\n");
}

TEST(Rope, BytesInputChecksUtf8AndNormalisesLineBreaks) {
  struct Case {
    std::string bytes;
    bool ok;
    std::string text;
  };
  // Only the pair "\r\n" becomes "\n". A lone "\r" stays in the text, as the first case shows.
  const Case cases[] = {
      {"a\r\nb\rc", true, "a\nb\rc"},    {"😀\r\n", true, "😀\n"},
      {"\xC3\x28", false, ""},            // bad continuation
      {"\xED\xA0\x80", false, ""},        // a surrogate
      {"\xF0\x9F\x98", false, ""},        // cut short
      {"\xC0\xAF", false, ""},            // overlong
      {"ok\xF5\x80\x80\x80", false, ""},  // past U+10FFFF
  };
  for (const auto& c : cases) {
    const auto result = quor::rope::ropeFromBytes(c.bytes, 2);
    if (c.ok) {
      // Checked with ASSERT because std::get throws when the variant holds the other alternative.
      ASSERT_TRUE(std::holds_alternative<Rope>(result)) << c.bytes;
      EXPECT_EQ(std::get<Rope>(result).text(), c.text);
    } else {
      ASSERT_TRUE(std::holds_alternative<OpenError>(result)) << c.bytes;
      EXPECT_EQ(std::get<OpenError>(result).kind, OpenErrorKind::notUtf8);
    }
  }
}

TEST(Rope, OpenFileKinds) {
  const std::string dir = testing::TempDir();
  const auto missing = quor::rope::ropeFromFile(dir + "/no-such-file.yaml");
  ASSERT_TRUE(std::holds_alternative<OpenError>(missing));
  EXPECT_EQ(std::get<OpenError>(missing).kind, OpenErrorKind::notFound);

  // The path exists but cannot be read as a file, so the kind has to differ from that of a missing
  // one.
  const auto directory = quor::rope::ropeFromFile(dir);
  ASSERT_TRUE(std::holds_alternative<OpenError>(directory));
  EXPECT_EQ(std::get<OpenError>(directory).kind, OpenErrorKind::unreadable);

  const std::string bad = dir + "/rope_bad.txt";
  FILE* f = std::fopen(bad.c_str(), "wb");
  // The byte 0xFF occurs nowhere in UTF-8, so the file opens and reads but fails the text check.
  std::fputs("ok\xFF", f);
  std::fclose(f);
  const auto notUtf8 = quor::rope::ropeFromFile(bad);
  ASSERT_TRUE(std::holds_alternative<OpenError>(notUtf8));
  EXPECT_EQ(std::get<OpenError>(notUtf8).kind, OpenErrorKind::notUtf8);

  const std::string good = dir + "/rope_good.txt";
  // Binary mode writes the bytes as given, so the file holds exactly one "\r\n" on each platform.
  f = std::fopen(good.c_str(), "wb");
  std::fputs("é\r\n😀", f);
  std::fclose(f);
  const auto opened = quor::rope::ropeFromFile(good);
  ASSERT_TRUE(std::holds_alternative<Rope>(opened));
  EXPECT_EQ(std::get<Rope>(opened).text(), "é\n😀");
}
