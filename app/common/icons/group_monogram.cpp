/*
 * Derives a group's mark by scanning code points, then falling back to the first grapheme.
 */
#include "common/icons/group_monogram.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace tw {

QString groupMonogram(const QString& name) {
  // Whole code points, so a letter stored as a surrogate pair is still recognised.
  for (const uint code : name.toUcs4()) {
    const char32_t c = code;
    if (QChar::isLetterOrNumber(c)) return QString::fromUcs4(&c, 1).toUpper();
  }
  if (name.isEmpty()) return {};
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
  const qsizetype end = graphemes.toNextBoundary();
  return name.left(end > 0 ? end : name.size());
}

}  // namespace tw
