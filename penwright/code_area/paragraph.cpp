#include "penwright/code_area/paragraph.h"

#include <QFontMetricsF>
#include <QTextOption>
#include <algorithm>

namespace tw::penwright {

std::unique_ptr<Paragraph> buildParagraph(const QString& text, const QFont& font, double lineHeight,
                                          double width,
                                          const QList<QTextLayout::FormatRange>& formats) {
  auto p = std::make_unique<Paragraph>();
  p->text = text;
  p->layout = std::make_unique<QTextLayout>(text.isEmpty() ? QStringLiteral(" ") : text, font);
  QTextOption option;
  // Code reads left to right whatever the page's direction.
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  p->layout->setTextOption(option);
  p->layout->setCacheEnabled(true);
  if (!formats.isEmpty()) p->layout->setFormats(formats);
  const QFontMetricsF metrics(font);
  const double glyphHeight = metrics.ascent() + metrics.descent();
  const double inset = (lineHeight - glyphHeight) / 2;
  p->layout->beginLayout();
  int rows = 0;
  for (QTextLine line = p->layout->createLine(); line.isValid(); line = p->layout->createLine()) {
    // Unwrapped lines get a width no text reaches.
    line.setLineWidth(width > 0 ? width : 1e7);
    // One baseline per row whatever a fallback font (CJK, emoji) does to the row's own ascent.
    line.setPosition(QPointF(0, rows * lineHeight + inset + metrics.ascent() - line.ascent()));
    p->longestLine = std::max(p->longestLine, line.naturalTextWidth());
    ++rows;
  }
  p->layout->endLayout();
  p->rows = std::max(rows, 1);
  p->height = p->rows * lineHeight;
  p->maxIntrinsicWidth = width > 0 ? metrics.horizontalAdvance(text) : p->longestLine;
  return p;
}

std::unique_ptr<Paragraph> buildSlice(const QString& piece, const QFont& font, double lineHeight,
                                      QPointF origin, const std::vector<int>& rowUnits) {
  auto p = std::make_unique<Paragraph>();
  p->isSlice = true;
  p->text = piece;
  p->origin = origin;
  p->layout = std::make_unique<QTextLayout>(piece.isEmpty() ? QStringLiteral(" ") : piece, font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  // Rows of a given length break anywhere: the counts decide, not the words.
  option.setWrapMode(rowUnits.empty() ? QTextOption::NoWrap : QTextOption::WrapAnywhere);
  p->layout->setTextOption(option);
  const QFontMetricsF metrics(font);
  const double inset = (lineHeight - metrics.ascent() - metrics.descent()) / 2;
  p->layout->beginLayout();
  int rows = 0;
  for (QTextLine line = p->layout->createLine(); line.isValid(); line = p->layout->createLine()) {
    if (rows < static_cast<int>(rowUnits.size()))
      line.setNumColumns(std::max(rowUnits[rows], 1));
    else
      line.setLineWidth(1e9);
    // Rows start at x 0: the text engine's fixed point cannot hold the x of a long line's end.
    line.setPosition(
        QPointF(0, origin.y() + rows * lineHeight + inset + metrics.ascent() - line.ascent()));
    p->longestLine = std::max(p->longestLine, line.naturalTextWidth());
    ++rows;
  }
  p->layout->endLayout();
  p->rows = std::max(rows, 1);
  p->height = p->rows * lineHeight;
  p->maxIntrinsicWidth = p->longestLine;
  return p;
}

}  // namespace tw::penwright
