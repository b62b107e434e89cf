/*
 * Filters a field's whole text by one step's kind, and chains steps so that each sees the previous
 * one's result. Order therefore matters: with digits first and a cap of 2, "a1b23" gives "12",
 * while the cap first would leave "1".
 */
#include "ui/form/text_input_limits.h"

#include <QTextBoundaryFinder>

namespace tw {

QString InputFormatter::apply(const QString& text) const {
  switch (kind) {
    case Kind::digitsOnly: {
      QString digits;
      for (QChar c : text) {
        if (c >= QChar('0') && c <= QChar('9')) digits += c;
      }
      return digits;
    }
    case Kind::noCommas: {
      QString copy = text;
      return copy.remove(QChar(','));
    }
    case Kind::maxLength: {
      // A negative cap means no limit; a cap of 0 skips the loop below and yields an empty text.
      if (maxLength < 0) return text;
      // Count user-visible characters so an emoji or accented letter is never cut in half.
      QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
      int count = 0;
      qsizetype position = 0;
      while (count < maxLength) {
        const qsizetype next = finder.toNextBoundary();
        // The finder ran out of boundaries before the cap was reached, so the text already fits.
        if (next < 0) return text;
        position = next;
        ++count;
      }
      return text.left(position);
    }
  }
  return text;
}

QString applyFormatters(const InputFormatters& formatters, const QString& text) {
  QString value = text;
  for (const auto& formatter : formatters) value = formatter.apply(value);
  return value;
}

}  // namespace tw
