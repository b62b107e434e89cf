/*
 * Splits a text into alternating emoji and plain runs and builds rich text that sets a font on the
 * emoji runs only. splitEmoji() walks the text and asks sequenceAt() how long a sequence starts at
 * each position; emojiStyledText() then escapes and joins the runs. The scan works on UTF-32, so
 * one index is one code point, even for characters that take two UTF-16 units.
 */
#include "ui/components/emoji_spans.h"

#include "ui/text/emoji_font.h"

namespace tw::ui {

namespace {

bool isPictograph(char32_t c) {
  return (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
         (c >= 0x1F000 && c <= 0x1F2FF) || (c >= 0x2B00 && c <= 0x2BFF) ||
         (c >= 0x2190 && c <= 0x21FF && c >= 0x2194) || c == 0x203C || c == 0x2049 || c == 0x2122 ||
         c == 0x2139 || (c >= 0x231A && c <= 0x23FF) || c == 0x24C2 ||
         (c >= 0x25AA && c <= 0x25FE) || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299 ||
         c == 0x00A9 || c == 0x00AE;
}
bool isRegional(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool isModifier(char32_t c) {
  return c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0xE0020 && c <= 0xE007F);
}
bool isKeycapBase(char32_t c) { return (c >= '0' && c <= '9') || c == '#' || c == '*'; }

// The length (in code points) of the emoji sequence starting at i, or 0.
size_t sequenceAt(const std::u32string& s, size_t i) {
  const size_t n = s.size();
  if (isKeycapBase(s[i])) {
    size_t j = i + 1;
    if (j < n && s[j] == 0xFE0F) ++j;
    // A digit, # or * counts only when the keycap mark follows: "1" 0xFE0F 0x20E3 gives 3, while a
    // bare "1" gives 0 and stays plain text.
    return j < n && s[j] == 0x20E3 ? j + 1 - i : 0;
  }
  // This test must precede the pictograph test, whose 0x1F000 to 0x1F2FF range also covers
  // regional indicators. They are taken in pairs: three in a row give a sequence of 2, then one of
  // 1.
  if (isRegional(s[i])) return i + 1 < n && isRegional(s[i + 1]) ? 2 : 1;
  if (!isPictograph(s[i])) return 0;
  size_t j = i + 1;
  for (;;) {
    while (j < n && isModifier(s[j])) ++j;
    // A joiner is consumed only with a pictograph after it, so a trailing joiner is left to the
    // plain text. Pictograph, skin tone, joiner, pictograph gives length 4.
    if (j + 1 < n && s[j] == 0x200D && isPictograph(s[j + 1])) {
      j += 2;
      continue;
    }
    break;
  }
  return j - i;
}

}  // namespace

std::vector<EmojiSpan> splitEmoji(const QString& text) {
  const std::u32string s = text.toStdU32String();
  std::vector<EmojiSpan> spans;
  // Dropping empty runs and merging equal neighbours keeps the result free of empty spans, and
  // adjacent spans always differ in kind.
  auto add = [&](std::u32string_view run, bool emoji) {
    if (run.empty()) return;
    const QString piece = QString::fromUcs4(run.data(), static_cast<qsizetype>(run.size()));
    if (!spans.empty() && spans.back().emoji == emoji) {
      spans.back().text += piece;
    } else {
      spans.push_back({piece, emoji});
    }
  };
  size_t plainStart = 0, i = 0;
  const std::u32string_view view(s);
  while (i < s.size()) {
    const size_t len = sequenceAt(s, i);
    if (len == 0) {
      ++i;
      continue;
    }
    add(view.substr(plainStart, i - plainStart), false);
    add(view.substr(i, len), true);
    i += len;
    plainStart = i;
  }
  // Adds the tail after the last emoji; for an empty text nothing is added and the result is
  // empty.
  add(view.substr(plainStart), false);
  return spans;
}

QString emojiStyledText(const QString& text) { return emojiStyledText(text, emojiFontFamily()); }

QString emojiStyledText(const QString& text, const QString& family) {
  QString familyName = family.toHtmlEscaped();
  // The name goes between single quotes in the style, and toHtmlEscaped() leaves those as they
  // are, so one inside the name would end it early.
  familyName.remove(u'\'');
  QString out;
  for (const EmojiSpan& span : splitEmoji(text)) {
    QString escaped = span.text.toHtmlEscaped();
    // Must follow the escaping, which would otherwise turn the break tags into visible text.
    escaped.replace(u'\n', QStringLiteral("<br>"));
    if (span.emoji) {
      // Passing both values in one arg() call fills them in a single pass, so a "%1" or "%2"
      // within them is not replaced.
      out += QStringLiteral("<span style=\"font-family:'%1'\">%2</span>").arg(familyName, escaped);
    } else {
      out += escaped;
    }
  }
  return out;
}

bool EmojiSpans::hasEmoji(const QString& text) const {
  for (const EmojiSpan& span : splitEmoji(text))
    if (span.emoji) return true;
  return false;
}

}  // namespace tw::ui

#include "moc_emoji_spans.cpp"
