// CodeArea's paint pass: background, indent guides, the painted lines, the gutter, the caret.

#include <QPainter>

#include "penwright/code_area/code_area.h"
#include "penwright/text_offsets.h"
#include "quor_api/binding/rope_editor.h"

namespace tw::penwright {

namespace {
constexpr int kGuideLineLimit = 200;  // no guides with this many lines in view
constexpr double kLineNumberPixels = 12;

// The width of the start line's leading white space over `columns` columns.
double leadingIndentWidth(const QString& text, int columns, int tabSize, const QFont& font) {
  if (columns <= 0 || text.isEmpty()) return 0;
  int i = 0, c = 0;
  while (i < text.size() && c < columns) {
    if (text[i] == QLatin1Char(' '))
      ++c;
    else if (text[i] == QLatin1Char('\t'))
      c = tabSize >= 1 ? c + tabSize - c % tabSize : c + 1;
    else
      break;
    ++i;
  }
  if (i == 0) return 0;
  return QFontMetricsF(font).horizontalAdvance(text.left(i));
}
}  // namespace

void CodeArea::paintFrame(QPainter& p) {
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(QRectF(0, 0, width(), height()), background_);
  auto& c = handle_->controller();
  const double top = viewTop();
  paintedLines_ = layout_->collectPaintLines(top, top + height());
  const int first = paintedLines_.front(), last = paintedLines_.back();
  layout_->pruneViewportCaches(first, last);

  if (last - first < kGuideLineLimit && c.lineCount() > 0) drawIndentGuides(p, first, last);

  p.setPen(textColor_);
  for (const int line : paintedLines_) {
    if (line >= c.lineCount()) break;
    const Paragraph& para = layout_->paragraphFor(line);
    const QPointF origin(textLeft(), padding_.top + layout_->lineTop(line) - contentY_);
    para.layout->draw(&p, origin);
  }

  drawGutter(p);

  caretPainted_ = !readOnly_ && hasActiveFocus() && caretVisible_;
  if (caretPainted_) {
    p.save();
    if (!lineWrap_ && contentX_ > 0) p.setClipRect(QRectF(gutterWidth_, 0, width(), height()));
    const CaretInfo caret = layout_->caretInfo();
    p.fillRect(QRectF(textLeft() + caret.offset.x(), padding_.top + caret.offset.y() - contentY_,
                      1.5, caret.height),
               caretColor_.isValid() ? caretColor_ : textColor_);
    p.restore();
  }
}

void CodeArea::drawGutter(QPainter& p) {
  p.fillRect(QRectF(0, 0, gutterWidth_, height()), background_);
  auto& c = handle_->controller();
  const TextSelection sel = c.selection();
  const int selFirst = c.getLineAtOffset(sel.start());
  int selLast = c.getLineAtOffset(sel.end());
  if (selLast != selFirst && c.getLineStartOffset(selLast) == sel.end()) --selLast;
  QFont numbers = layout_->font();
  numbers.setPixelSize(static_cast<int>(kLineNumberPixels));
  p.setFont(numbers);
  const QFontMetricsF metrics(numbers);
  QColor dimmed = textColor_;
  dimmed.setAlpha(120);
  for (const int line : paintedLines_) {
    if (line >= c.lineCount()) break;
    const QString label = QString::number(line + 1);
    const double w = metrics.horizontalAdvance(label);
    const double y = padding_.top + layout_->lineTop(line) - contentY_ +
                     (layout_->lineHeight() - metrics.height()) / 2;
    p.setPen(line >= selFirst && line <= selLast ? textColor_ : dimmed);
    p.drawText(QPointF((gutterWidth_ - w) / 2, y + metrics.ascent()), label);
  }
}

void CodeArea::drawIndentGuides(QPainter& p, int first, int last) {
  auto& c = handle_->controller();
  const int tab = std::max(c.tabSize, 1);
  const auto blocks = quor::guidesComputeViewport(c.rope().bridge(), first, last, tab);
  const int caretLine = c.getLineAtOffset(c.selection().extent);
  struct Guide {
    int start, end;
    double x;
  };
  std::vector<Guide> guides;
  for (const auto& b : blocks) {
    if (b.startLine >= b.endLine) continue;
    const QString text = layout_->lineText(b.startLine);
    int end = b.endLine;
    const QString trimmed = text.trimmed();
    // A block opened by a bracket stops above its closing line.
    if (!trimmed.isEmpty() && QStringLiteral("{([").contains(trimmed.back()))
      end = std::max(b.startLine + 1, end - 1);
    end = std::max(end, b.startLine + 2);
    if (end < first) continue;
    guides.push_back(
        {b.startLine, end, leadingIndentWidth(text, b.leadingColumns, tab, layout_->font())});
  }
  int active = -1, best = 999999;
  for (int i = 0; i < static_cast<int>(guides.size()); ++i) {
    const auto& g = guides[i];
    if (g.start <= caretLine && caretLine < g.end && g.end - g.start < best) {
      best = g.end - g.start;
      active = i;
    }
  }
  for (int i = 0; i < static_cast<int>(guides.size()); ++i) {
    const auto& g = guides[i];
    double y1 = padding_.top + layout_->lineTop(g.start + 1) - contentY_;
    double y2 = padding_.top + layout_->lineTop(g.end) - contentY_;
    if (y2 < 0 || y1 > height()) continue;
    const double x = textLeft() + g.x;
    if (x < gutterWidth_ || x > width()) continue;
    QColor color = textColor_;
    if (i != active) color.setAlpha(100);
    p.setPen(QPen(color, i == active ? 1.0 : 0.5));
    p.drawLine(QPointF(x, std::clamp(y1, 0.0, height())),
               QPointF(x, std::clamp(y2, 0.0, height())));
  }
}

}  // namespace tw::penwright
