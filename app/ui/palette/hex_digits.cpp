/*
 * Filters, parses and prints the six digits of a colour. The parser checks its input itself and
 * does not rely on the filter having run.
 */
#include "ui/palette/hex_digits.h"

namespace tw::ui::palette {

namespace {
bool isHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
}  // namespace

QString filteredHexDigits(const QString& text) {
  QString out;
  for (QChar c : text) {
    if (out.size() == kHexDigits) break;
    if (isHexDigit(c)) out += c.toUpper();
  }
  return out;
}

std::optional<color::Argb> parseHexDigits(const QString& text) {
  // Length and characters are checked first because toUInt() is more lenient: it ignores
  // surrounding spaces.
  if (text.size() != kHexDigits) return std::nullopt;
  for (QChar c : text)
    if (!isHexDigit(c)) return std::nullopt;
  bool ok = false;
  const uint value = text.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return 0xFF000000u | (value & 0x00FFFFFFu);
}

QString hexDigitsOf(color::Argb color) {
  // Padding with zeros keeps six digits, so 0x0A gives "00000A".
  return QStringLiteral("%1").arg(color & 0x00FFFFFFu, kHexDigits, 16, QLatin1Char('0')).toUpper();
}

bool replacesFieldText(color::Argb previous, color::Argb next, const QString& fieldText) {
  if (previous == next) return false;
  // Unfinished text parses to no value, which differs from every colour, so it is replaced.
  return parseHexDigits(fieldText) != next;
}

}  // namespace tw::ui::palette
