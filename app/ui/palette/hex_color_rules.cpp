/*
 * Lets QML reach the hex digit functions by turning QColor into ARGB numbers and back. It holds no
 * state; edit() works directly on the field's `text` and `cursorPosition` properties.
 */
#include "ui/palette/hex_color_rules.h"

#include <algorithm>

#include "ui/palette/hex_digits.h"

namespace tw::ui {

QString HexColorRules::filtered(const QString& text) const {
  return palette::filteredHexDigits(text);
}

QColor HexColorRules::colorOf(const QString& text) const {
  return QColor::fromRgba(palette::parseHexDigits(text).value_or(0xFF000000u));
}

bool HexColorRules::edit(QObject* field) const {
  if (!field) return false;
  const QString text = field->property("text").toString();
  const QString kept = palette::filteredHexDigits(text);
  // The field is written only when filtering changed something. The cursor is read before the text
  // is replaced, then limited to the new length: "#12ab" with the cursor at 5 becomes "12AB" with
  // it at 4.
  if (kept != text) {
    const int at = std::min(field->property("cursorPosition").toInt(), int(kept.size()));
    field->setProperty("text", kept);
    field->setProperty("cursorPosition", at);
  }
  return palette::parseHexDigits(kept).has_value();
}

QString HexColorRules::digitsOf(const QColor& color) const {
  return palette::hexDigitsOf(color.rgba());
}

bool HexColorRules::replaces(const QColor& previous, const QColor& next,
                             const QString& fieldText) const {
  return palette::replacesFieldText(previous.rgba(), next.rgba(), fieldText);
}

}  // namespace tw::ui

#include "moc_hex_color_rules.cpp"
