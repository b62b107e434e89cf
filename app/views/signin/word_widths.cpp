/*
 * Measures each piece between white space on its own and returns the largest advance with its
 * margin.
 */
#include "views/signin/word_widths.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace tw::views {

double WordWidths::widestWord(const QFont& font, const QString& text) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  const QFontMetricsF metrics(font);
  double widest = 0;
  for (const QString& word : text.split(space, Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  // An advance of 41.2 is raised to 42 and returned as 43.
  return std::ceil(widest) + 1;
}

}  // namespace tw::views

#include "moc_word_widths.cpp"
