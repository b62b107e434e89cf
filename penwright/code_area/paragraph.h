// Paragraph: one line's text laid out once, with the measurements layout and painting read.
// Every row is exactly one line height tall (a forced strut), so rows = height / line height.
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>

namespace tw::penwright {

struct Paragraph {
  std::unique_ptr<QTextLayout> layout;
  QString text;
  bool highlighted = false;
  int rows = 1;
  double height = 0;
  double maxIntrinsicWidth = 0;  // the text's width on one row
  double longestLine = 0;        // the widest row as laid out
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

}  // namespace tw::penwright
