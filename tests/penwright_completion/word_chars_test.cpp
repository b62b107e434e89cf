// Word characters by range, the class text and the word before the caret.

#include <gtest/gtest.h>

#include "penwright/completion/word_chars.h"

namespace tw::penwright::words {
namespace {

TEST(WordChars, RangeEdges) {
  struct Case {
    char16_t unit;
    bool word;
    bool start;
  };
  const Case cases[] = {
      {u'0', true, false},  {u'9', true, false},    {u'/', false, false},   {u':', false, false},
      {u'A', true, true},   {u'Z', true, true},     {u'_', true, true},     {u'-', false, false},
      {u'`', false, false}, {u'z', true, true},     {0x058F, false, false}, {0x0590, true, true},
      {0x06FF, true, true}, {0x0700, false, false}, {0x3040, true, true},   {0x9FFF, true, true},
      {0xAC00, true, true}, {0xD7AF, true, true},   {0xD83D, false, false},  // a high surrogate
      {0xFAFF, true, true}, {0xFB00, false, false}, {0x00E9, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    EXPECT_EQ(isWordChar(c.unit), c.word);
    EXPECT_EQ(isWordStartChar(c.unit), c.start);
  }
}

TEST(WordChars, ClassTextNamesEveryRange) {
  const QString& cls = wordCharClass();
  EXPECT_TRUE(cls.startsWith(QStringLiteral("\\u0030-\\u0039\\u0041-\\u005a")));
  EXPECT_TRUE(cls.endsWith(QStringLiteral("\\uf900-\\ufaff")));
  EXPECT_EQ(cls.size(), 169);
}

TEST(WordChars, PrefixBeforeTheCaret) {
  struct Case {
    const char* line;
    const char* prefix;
  };
  const Case cases[] = {
      {"key: ab", "ab"},                // after a space and two letters
      {"key: 1ab", ""},                 // the run starts with a digit
      {"key: a1", "a1"},                // a letter, then a digit
      {"", ""},           {"ab-", ""},  // a hyphen is no word character
      {"x 名前", "名前"},
  };
  for (const auto& c : cases) {
    const QString line = QString::fromUtf8(c.line);
    EXPECT_EQ(wordPrefixAt(line, static_cast<int>(line.size())), QString::fromUtf8(c.prefix))
        << c.line;
  }
}

TEST(WordChars, TypedTextThatStartsAWord) {
  EXPECT_TRUE(startsWord(u"a"));
  EXPECT_TRUE(startsWord(u"_x"));
  EXPECT_FALSE(startsWord(u"1"));
  EXPECT_FALSE(startsWord(u" "));
  EXPECT_FALSE(startsWord(u""));
  EXPECT_FALSE(startsWord(u"a\nb"));
}

}  // namespace
}  // namespace tw::penwright::words
