// Paragraph: one line's text laid out once, with the measurements layout and painting read.
// Every row is exactly one line height tall (a forced strut), so rows = height / line height.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace tw::penwright {

struct Paragraph {
  std::unique_ptr<QTextLayout> layout;
  QString text;
  bool highlighted = false;
  int rows = 1;
  double height = 0;
  double maxIntrinsicWidth = 0;  // the text's width on one row
  double longestLine = 0;        // the widest row as laid out

  // A slice of a long line: the layout holds only the line's scalars [scalarStart, scalarEnd)
  // (its text positions count from scalarStart). Its rows lie at `origin`'s y but start at
  // x 0 (the text engine's fixed point overflows past about 33 million px): it draws at the
  // line's origin plus origin.x. It serves views inside `cover` (line coordinates; unbounded
  // sides are infinite).
  bool isSlice = false;
  int scalarStart = 0;
  int scalarEnd = 0;
  QPointF origin;
  QRectF cover;
  QString key;  // what the slice was cut from; `text` is the slice's own text
  bool covers(const QRectF& view) const {
    return cover.left() <= view.left() && view.right() <= cover.right() &&
           cover.top() <= view.top() && view.bottom() <= cover.bottom();
  }
};

// The highlighter's seam: spans for a line's text. Without one every line is plain.
class LineHighlighter {
 public:
  virtual ~LineHighlighter() = default;
  virtual bool hasLineSpan(const QString& text) const = 0;
  virtual QList<QTextLayout::FormatRange> formats(const QString& text, bool now) = 0;
};

// Lays the text (a single space when empty) out left to right at `width` (<= 0: unbounded).
std::unique_ptr<Paragraph> buildParagraph(const QString& text, const QFont& font, double lineHeight,
                                          double width,
                                          const QList<QTextLayout::FormatRange>& formats = {});

// A plain slice: `piece` on one row, or (rowUnits not empty) one row per entry of that many
// UTF-16 units, its first row's top-left at `origin`.
std::unique_ptr<Paragraph> buildSlice(const QString& piece, const QFont& font, double lineHeight,
                                      QPointF origin, const std::vector<int>& rowUnits = {});

}  // namespace tw::penwright
