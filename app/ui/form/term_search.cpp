/*
 * Splits a query once into lower-cased terms, then tests lists of texts against them.
 */
#include "ui/form/term_search.h"

#include <QRegularExpression>

namespace tw::ui {

TermSearch::TermSearch(const QString& query) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  terms_ = query.toLower().split(space, Qt::SkipEmptyParts);
}

bool TermSearch::matches(const QStringList& texts) const {
  if (terms_.isEmpty()) return true;
  // Terms hold no white space, so the line feed stops one from matching across two texts: "ab" is
  // not found in "a", "b".
  const QString joined = texts.join(QLatin1Char('\n')).toLower();
  for (const QString& term : terms_) {
    if (!joined.contains(term)) return false;
  }
  return true;
}

}  // namespace tw::ui
