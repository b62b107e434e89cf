#include "penwright/completion/word_chars.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tw::penwright::words {

namespace {

// Ascending and disjoint, so a walk can stop at the first range that starts above the unit.
constexpr std::array<std::pair<char16_t, char16_t>, 13> kRanges{{
    {0x0030, 0x0039},  // ASCII digits
    {0x0041, 0x005A},  // ASCII capitals
    {0x005F, 0x005F},  // underscore
    {0x0061, 0x007A},  // ASCII small letters
    {0x0590, 0x05FF},  // Hebrew
    {0x0600, 0x06FF},  // Arabic
    {0x08A0, 0x08FF},  // Arabic Extended-A
    {0x3040, 0x309F},  // Hiragana
    {0x30A0, 0x30FF},  // Katakana
    {0x3400, 0x4DBF},  // CJK Extension A
    {0x4E00, 0x9FFF},  // CJK Unified Ideographs
    {0xAC00, 0xD7AF},  // Hangul Syllables
    {0xF900, 0xFAFF},  // CJK Compatibility Ideographs
}};

QString hex4(char16_t unit) { return QStringLiteral("%1").arg(unit, 4, 16, QLatin1Char('0')); }

}  // namespace

bool isWordChar(char16_t unit) {
  for (const auto& [first, last] : kRanges) {
    if (unit < first) return false;
    if (unit <= last) return true;
  }
  return false;
}

bool isWordStartChar(char16_t unit) { return isWordChar(unit) && !(unit >= u'0' && unit <= u'9'); }

const QString& wordCharClass() {
  static const QString body = [] {
    QString out;
    for (const auto& [first, last] : kRanges)
      out += QStringLiteral("\\u") + hex4(first) + QStringLiteral("-\\u") + hex4(last);
    return out;
  }();
  return body;
}

bool startsWord(QStringView text) {
  return !text.isEmpty() && isWordStartChar(text.front().unicode()) &&
         !text.contains(QLatin1Char('\n'));
}

QString wordPrefixAt(QStringView lineText, int column) {
  column = std::clamp(column, 0, static_cast<int>(lineText.size()));
  int start = column;
  while (start > 0 && isWordChar(lineText[start - 1].unicode())) --start;
  if (start == column || !isWordStartChar(lineText[start].unicode())) return {};
  return lineText.mid(start, column - start).toString();
}

}  // namespace tw::penwright::words
