#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "ui/components/emoji_spans.h"
#include "ui/text/emoji_font.h"

namespace tw::ui {
namespace {

TEST(EmojiSpansTest, SplitsAtEverySequence) {
  using S = std::vector<EmojiSpan>;
  struct Case {
    QString text;
    S spans;
  };
  const Case table[] = {
      {"Hello \U0001F600 world", S{{"Hello ", false}, {"\U0001F600", true}, {" world", false}}},
      {"plain", S{{"plain", false}}},
      {"", S{}},
      // A joined family, a flag and a keycap stay whole sequences.
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467!",
       S{{"\U0001F468\u200D\U0001F469\u200D\U0001F467", true}, {"!", false}}},
      {"\U0001F1EB\U0001F1F7 fr", S{{"\U0001F1EB\U0001F1F7", true}, {" fr", false}}},
      {"1\uFE0F\u20E3 and 12", S{{"1\uFE0F\u20E3", true}, {" and 12", false}}},
      {"\U0001F44D\U0001F3FD\u2764\uFE0F", S{{"\U0001F44D\U0001F3FD\u2764\uFE0F", true}}},
  };
  for (const Case& c : table) EXPECT_EQ(splitEmoji(c.text), c.spans) << c.text.toStdString();
}

TEST(EmojiSpansTest, OutsideTextIsEscapedAndOnlyEmojiChangeFont) {
  EXPECT_EQ(emojiStyledText("<b>x</b> \U0001F600", "Twemoji"),
            "&lt;b&gt;x&lt;/b&gt; <span style=\"font-family:'Twemoji'\">\U0001F600</span>");
  // A family name cannot end the style attribute either.
  EXPECT_EQ(emojiStyledText("\U0001F600", "A'\"B"),
            "<span style=\"font-family:'A&quot;B'\">\U0001F600</span>");
  EXPECT_EQ(emojiStyledText("a & b"), "a &amp; b");
  EmojiSpans spans;
  EXPECT_TRUE(spans.hasEmoji("ok \U0001F600"));
  EXPECT_FALSE(spans.hasEmoji("ok 123"));
}

TEST(EmojiFontTest, TheBundledFamilyWinsThenFontconfigsColourFont) {
  EXPECT_EQ(pickEmojiFamily(true, QString("Noto Color Emoji")), "Twemoji");
  EXPECT_EQ(pickEmojiFamily(false, QString("Noto Color Emoji")), "Noto Color Emoji");
  EXPECT_EQ(pickEmojiFamily(false, std::nullopt), "Twemoji");
  EXPECT_EQ(pickEmojiFamily(false, QString()), "Twemoji");
}

// The project's machines install a colour emoji font (fonts-noto-color-emoji); the chosen family
// must be one Qt can load, or every flag is a box.
TEST(EmojiFontTest, TheInstalledColourFontIsFoundAndDrawsFlags) {
  const QString family = emojiFontFamily();
  ASSERT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
  QFont font(family);
  EXPECT_EQ(QFontInfo(font).family(), family);
  EXPECT_TRUE(QFontMetricsF(font).inFontUcs4(0x1F1EB)) << "regional indicator F";
}

}  // namespace
}  // namespace tw::ui
