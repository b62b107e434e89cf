// CodeArea's overlays: the rectangles under the text (find matches, the flashed line, the
// selection), the indent guides, and above the text the bracket boxes, the composing text and
// the caret. Ranges arrive as scalar offsets and are filled per line in UTF-16 columns of the
// line's laid-out paragraph, one rectangle per wrapped row.

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "penwright/code_area/code_area.h"
#include "penwright/controller.h"
#include "penwright/folding/fold_model.h"
#include "penwright/folding/fold_rules.h"
#include "penwright/text_offsets.h"
#include "quor_api/binding/rope_editor.h"

namespace tw::penwright {

namespace {
constexpr int kGuideLineLimit = 200;  // no guides with this many lines in view
constexpr double kLineBreakMark = 8;  // the width that marks a selected line break
constexpr double kBracketStroke = 1.2;

// The width of the start line's leading white space over `columns` columns.
double leadingIndentWidth(const QString& text, int columns, int tabSize, const QFont& font) {
  // Without indentation to measure, the guide stands at the text's left edge.
  if (columns <= 0 || text.isEmpty()) return 0;
  int i = 0, c = 0;
  // Counts columns rather than characters, with a tab running to the next tab stop. With tabSize 4
  // and columns 4, a space then a tab give c = 1, then 1 + 4 - 1 = 4, so the walk ends at i = 2
  // and two characters are measured. Text that is indented less than asked stops at its first
  // other character.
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

// The size test matters: contains() is true for an empty string, and would also accept a run such
// as "{}".
bool isBracket(const QString& s) { return s.size() == 1 && QStringLiteral("{}[]()").contains(s); }
bool isOpener(const QString& s) { return s.size() == 1 && QStringLiteral("{[(").contains(s); }

// The top and bottom edges take the full width and the sides fit between them, so no corner is
// filled twice, which would show with a translucent colour. A box 20 high with w = 1.2 gets sides
// 17.6 high, starting 1.2 down.
void outline(std::vector<Fill>& out, const QRectF& r, const QColor& color, double w) {
  out.push_back({QRectF(r.left(), r.top(), r.width(), w), color});
  out.push_back({QRectF(r.left(), r.bottom() - w, r.width(), w), color});
  out.push_back({QRectF(r.left(), r.top() + w, w, r.height() - 2 * w), color});
  out.push_back({QRectF(r.right() - w, r.top() + w, w, r.height() - 2 * w), color});
}
}  // namespace

std::vector<GuideSpan> guideSpans(const std::vector<GuideSpan>& native,
                                  const std::vector<std::pair<int, int>>& folds, int first,
                                  int tabSize, const std::function<QString(int)>& lineText) {
  std::vector<GuideSpan> out;
  auto add = [&](int start, int end, int columns, const QString& text) {
    if (start >= end) return;
    const QString trimmed = text.trimmed();
    // A block opened by a bracket stops above its closing line.
    if (!trimmed.isEmpty() && QStringLiteral("{([").contains(trimmed.back()))
      end = std::max(start + 1, end - 1);
    // A guide is drawn from the top of line start + 1 to the top of line end, so an end of start +
    // 1 would leave it no height.
    end = std::max(end, start + 2);
    if (end >= first) out.push_back({start, end, columns});
  };
  for (const auto& b : native) add(b.startLine, b.endLine, b.leadingColumns, lineText(b.startLine));
  // Taken before the folds are added, so a fold is compared with native spans only, never with the
  // span of an earlier fold. It is a count and not an iterator because push_back may move the
  // vector's storage.
  const auto nativeCount = static_cast<std::ptrdiff_t>(out.size());
  for (const auto& [header, last] : folds) {
    // The native pass reports indentation blocks only; a fold it saw already has its guide.
    const auto seen = std::any_of(out.begin(), out.begin() + nativeCount,
                                  [&](const GuideSpan& g) { return g.startLine == header; });
    if (seen) continue;
    const QString text = lineText(header);
    // Folds name their last line inclusively, while spans end one past it.
    add(header, last + 1, leadingIndentColumns(text, tabSize), text);
  }
  return out;
}

// Everything is collected in a local object that replaces overlays_ at the very end, because
// buildComposition still reads the previous frame's image from overlays_. paintedLines_ must be
// set and not empty, since its front and back give the range in view.
void CodeArea::buildOverlays() {
  Overlays o;
  auto& c = handle_->controller();
  const int first = paintedLines_.front(), last = paintedLines_.back();
  o.clipLeft = !lineWrap_ && contentX_ > 0 ? gutterWidth_ : 0;

  if (matchSource_ && c.lineCount() > 0) {
    for (const RangeMark& m : matchSource_(first, last)) {
      if (m.start >= m.end) continue;
      // Marks where this match's rows begin, so that only they are moved out and the list is left
      // as it was found.
      const std::size_t before = o.selection.size();
      buildRangeRows(o, m.start, m.end,
                     m.current ? QColor(1, 162, 255) : QColor(72, 215, 255, 163));
      // Built into the selection list, moved to the matches' own layer.
      o.matches.insert(o.matches.end(), o.selection.begin() + before, o.selection.end());
      o.selection.resize(before);
    }
  }
  if (flashLine_) {
    // The animated value serves directly as the alpha. Once it falls to zero the flash is
    // forgotten; while it is positive, a line that is folded or out of view keeps its flash but
    // draws nothing.
    const double v = flash_.currentValue().toDouble();
    if (v <= 0) {
      flashLine_.reset();
    } else if (*flashLine_ >= first && *flashLine_ <= last &&
               !layout_->lines().isHidden(*flashLine_)) {
      QColor color = textColor_;
      color.setAlphaF(v);
      o.flash.push_back({QRectF(textLeft(), screenY(*flashLine_),
                                width() - gutterWidth_ - padding_.left - padding_.right,
                                layout_->lineExtent(*flashLine_)),
                         color});
    }
  }
  buildFoldedHeaders(o, first, last);
  const TextSelection sel = c.selection();
  if (!sel.isCollapsed() && c.lineCount() > 0) {
    // selectedLines() leaves out a last line that is selected only up to its start, so a selection
    // ending there, just inside the view, builds no rows.
    const auto [a, b] = selectedLines();
    if (b >= first && a <= last) buildRangeRows(o, sel.start(), sel.end(), selectionColor_);
  }
  if (last - first < kGuideLineLimit && c.lineCount() > 0) buildGuides(o, first, last);
  if (hasActiveFocus()) buildBrackets(o, first, last);
  buildComposition(o);
  const bool showCaret = !readOnly_ && hasActiveFocus() && caretVisible_;
  // Must follow buildComposition, which sets its own caret. Both tests are needed: composing text
  // on a folded or scrolled-away line yields no image, yet the ordinary caret must stay away while
  // the controller is composing.
  if (showCaret && o.composition.isNull() && !c.hasComposition()) {
    const CaretInfo caret = this->caret();
    // A selection's extent may rest in a folded block; its caret is not drawn on another line.
    if (!layout_->lines().isHidden(caret.lineIndex))
      o.caret = Fill{QRectF(textLeft() + caret.offset.x(),
                            padding_.top + caret.offset.y() - contentY_, 1.5, caret.height),
                     caretColor_.isValid() ? caretColor_ : textColor_};
  }
  overlays_ = std::move(o);
}

// Appends to out.selection whatever the range is for; a caller that wants the rows in another
// layer moves them. Only painted lines are visited, so the cost follows the view and not the
// length of the range.
void CodeArea::buildRangeRows(Overlays& out, int a, int b, const QColor& color) {
  auto& c = handle_->controller();
  const int firstLine = c.getLineAtOffset(a);
  const int lastLine = c.getLineAtOffset(b);
  for (const int line : paintedLines_) {
    if (line < firstLine || line > lastLine || line >= c.lineCount()) continue;
    if (layout_->lines().isHidden(line)) continue;
    const int s = lineStart(line);
    // A long line is painted from a slice: the layout gives the boxes inside it, by scalars.
    if (layout_->isSliced(line)) {
      const int length = layout_->shownLength(line);
      const int from = std::clamp(a - s, 0, length), to = std::clamp(b - s, 0, length);
      // On the last line an empty part means the range ends at the line's start, and nothing is
      // drawn. On an earlier line it means that only the line break is selected, and the boxes
      // returned are widened to show it.
      if (from >= to && line >= lastLine) continue;
      for (const QRectF& box : layout_->rangeBoxes(line, from, to))
        out.selection.push_back({box.translated(textLeft(), screenY(line))
                                     .adjusted(0, 0, from < to ? 0 : kLineBreakMark, 0),
                                 color});
      continue;
    }
    const QString text = layout_->lineText(line);
    const int n = static_cast<int>(text.size());
    // Scalars and UTF-16 columns part ways after a character outside the basic plane. If the line
    // starts at 100 and holds one such character near its front, a = 103 is scalar 3 but column 4.
    // A range that began on an earlier line starts at column 0.
    const int from = a <= s ? 0 : std::min(TextOffsets::toUtf16Offset(text, a - s), n);
    const int to = std::min(TextOffsets::toUtf16Offset(text, std::max(b - s, 0)), n);
    if (from < to) {
      fillColumns(out, line, from, to, color);
    } else if (line < lastLine) {
      // An empty part that still holds the line break: a block marks it.
      const Paragraph& p = layout_->paragraphFor(line);
      const int col = std::clamp(from, 0, n);
      // The row is looked up by the character before the column, so the mark follows the last
      // character on its own wrapped row. An empty line has no such character and uses x = 0 on
      // the first row.
      const QTextLine row = p.layout->lineForTextPosition(col > 0 ? col - 1 : 0);
      const double x = row.isValid() && n > 0 ? row.cursorToX(col) : 0;
      const double rowTop = row.isValid() && n > 0 ? row.lineNumber() * layout_->lineHeight() : 0;
      out.selection.push_back(
          {QRectF(textLeft() + x, screenY(line) + rowTop, kLineBreakMark, layout_->lineHeight()),
           color});
    }
  }
}

// Cuts the columns against each wrapped row. With rows 0 to 40 and 40 to 75, columns 30 to 50
// become 30 to 40 on the first row and 40 to 50 on the second; rows outside the range are skipped.
void CodeArea::fillColumns(Overlays& out, int line, int from, int to, const QColor& color) {
  const Paragraph& p = layout_->paragraphFor(line);
  const double top = screenY(line);
  for (int i = 0; i < p.layout->lineCount(); ++i) {
    const QTextLine row = p.layout->lineAt(i);
    const int rs = row.textStart(), re = rs + row.textLength();
    const int f = std::max(from, rs), t = std::min(to, re);
    if (f >= t) continue;
    const double x1 = row.cursorToX(f), x2 = row.cursorToX(t);
    // In right-to-left text the later column has the smaller x, hence the minimum and the absolute
    // width.
    out.selection.push_back({QRectF(textLeft() + std::min(x1, x2), top + i * layout_->lineHeight(),
                                    std::abs(x2 - x1), layout_->lineHeight()),
                             color});
  }
}

// Works in two stages: line spans come from the cached native blocks merged with the known folds,
// then those in view become rectangles. The caret's line picks the one guide drawn at full
// strength.
void CodeArea::buildGuides(Overlays& out, int first, int last) {
  auto& c = handle_->controller();
  const int tab = std::max(c.tabSize, 1);
  GuideCache& g = guideCache_;
  // The native answer holds until the rope changes; typing inside a line does not change it.
  if (g.first != first || g.last != last || g.tabSize != tab || g.epoch != g.epochNow) {
    g.blocks.clear();
    for (const auto& b : quor::guidesComputeViewport(c.rope().bridge(), first, last, tab))
      g.blocks.push_back({static_cast<int>(b.startLine), static_cast<int>(b.endLine),
                          static_cast<int>(b.leadingColumns)});
    // The whole key is stored with the answer, so scrolling to other lines or changing the tab
    // size asks again even when the rope is the same.
    g.first = first;
    g.last = last;
    g.tabSize = tab;
    g.epoch = g.epochNow;
    ++g.nativeCalls;
  }
  const int caretLine = c.getLineAtOffset(c.selection().extent);
  // Folds starting up to this far above the view may still reach into it.
  constexpr int kFoldReach = 500;
  std::vector<std::pair<int, int>> folds;
  if (folds_)
    for (const auto& f :
         folds_->knownFoldsIn(std::max(0, first - kFoldReach), std::min(last, c.lineCount() - 1)))
      folds.emplace_back(f->startIndex, f->endIndex);
  struct Guide {
    int start, end;
    double x;
  };
  std::vector<Guide> guides;
  const auto lineText = [this](int line) { return layout_->lineText(line); };
  for (const auto& s : guideSpans(g.blocks, folds, first, c.tabSize, lineText))
    guides.push_back(
        {s.startLine, s.endLine,
         leadingIndentWidth(lineText(s.startLine), s.leadingColumns, tab, layout_->font())});
  int active = -1, best = 999999;
  for (int i = 0; i < static_cast<int>(guides.size()); ++i) {
    const auto& gd = guides[i];
    if (gd.start <= caretLine && caretLine < gd.end && gd.end - gd.start < best) {
      best = gd.end - gd.start;
      active = i;
    }
  }
  for (int i = 0; i < static_cast<int>(guides.size()); ++i) {
    const auto& gd = guides[i];
    const double y1 = padding_.top + layout_->lineTop(gd.start + 1) - contentY_;
    const double y2 = padding_.top + layout_->lineTop(gd.end) - contentY_;
    if (y2 < 0 || y1 > height()) continue;
    const double x = textLeft() + gd.x;
    // Scrolling sideways can carry a guide behind the gutter, where it is dropped.
    if (x < gutterWidth_ || x > width()) continue;
    // A thin guide is a whole pixel at half the strength: rectangles are not antialiased.
    QColor color = textColor_;
    color.setAlphaF(i == active ? 1.0 : 100 / 255.0 * 0.5);
    // Cut to the item's height, so a block of thousands of lines still gives a rectangle no taller
    // than the view.
    const double top = std::clamp(y1, 0.0, height()), bottom = std::clamp(y2, 0.0, height());
    if (bottom <= top) continue;  // a block folded away
    out.guides.push_back({QRectF(std::floor(x), top, 1, bottom - top), color});
  }
}

// The first offset of the pair is the bracket beside the caret, so it may be the larger one: in
// "(a)" with the caret at the end the pair is 2, 0. The answer is kept in facts_, which
// selectedLines() clears when the version or the selection changes.
std::optional<std::pair<int, int>> CodeArea::bracketPairAtCaret() {
  auto& c = handle_->controller();
  selectedLines();  // brings facts_ to the current version and selection
  if (facts_.bracketsKnown) return facts_.brackets;
  // Set before the search, so that finding no pair is remembered as well.
  facts_.bracketsKnown = true;
  facts_.brackets.reset();
  const int caret = c.selection().extent;
  const int n = c.length();
  auto match = [&](int offset) -> std::optional<int> {
    if (bracketMatcher_) return bracketMatcher_(offset);
    // The native answer reads the rope, which unflushed typing has not reached yet.
    if (c.bufferDirty()) return std::nullopt;
    const auto m = quor::foldsFindMatchingBracket(c.rope().bridge(), offset);
    if (!m) return std::nullopt;
    return static_cast<int>(*m);
  };
  // The character before the caret is tried first and may be either kind of bracket. The one after
  // it is tried only if that gave no pair, and only as an opener, so a caret just before a closing
  // bracket marks nothing.
  if (caret > 0 && caret <= n && isBracket(c.charAt(caret - 1))) {
    if (const auto m = match(caret - 1)) facts_.brackets = std::make_pair(caret - 1, *m);
  }
  if (!facts_.brackets && caret < n && isOpener(c.charAt(caret))) {
    if (const auto m = match(caret)) facts_.brackets = std::make_pair(caret, *m);
  }
  return facts_.brackets;
}

void CodeArea::buildBrackets(Overlays& out, int first, int last) {
  if (bracketsPaused_) return;
  auto& c = handle_->controller();
  if (!c.selection().isCollapsed()) return;
  const auto pair = bracketPairAtCaret();
  if (!pair) return;
  // Each end is handled alone: when one bracket is folded or out of view, the other still gets its
  // box.
  for (const int offset : {pair->first, pair->second}) {
    const int line = c.getLineAtOffset(offset);
    if (line < first || line > last || layout_->lines().isHidden(line)) continue;
    // On a long line the box comes from the line's slice (none when the bracket is outside it).
    if (layout_->isSliced(line)) {
      const int column = offset - lineStart(line);
      for (const QRectF& b : layout_->rangeBoxes(line, column, column + 1))
        outline(out.brackets, b.translated(textLeft(), screenY(line)).adjusted(-1.5, -1, 1.5, 1.5),
                textColor_, kBracketStroke);
      continue;
    }
    const QString text = layout_->lineText(line);
    const int u = TextOffsets::toUtf16Offset(text, offset - lineStart(line));
    // An offset that does not fall on a character of this line gets no box; this also keeps u + 1
    // within the text below.
    if (offset < lineStart(line) || u >= text.size()) continue;
    const Paragraph& p = layout_->paragraphFor(line);
    const QTextLine row = p.layout->lineForTextPosition(u);
    if (!row.isValid()) continue;
    const double x1 = row.cursorToX(u), x2 = row.cursorToX(u + 1);
    const QRectF box(textLeft() + x1 - 1.5,
                     screenY(line) + row.lineNumber() * layout_->lineHeight() - 1,
                     std::abs(x2 - x1) + 3, layout_->lineHeight() + 2.5);
    outline(out.brackets, box, textColor_, kBracketStroke);
  }
}

// Draws the composing text into an image laid over the line from the composition's column on. The
// image covers the characters painted there, so the rest of the line is drawn again inside it,
// shifted right. Returning early leaves the image null, and updatePaintNode then removes its node.
void CodeArea::buildComposition(Overlays& out) {
  auto& c = handle_->controller();
  const auto& comp = c.composition();
  if (!comp || comp->text.isEmpty()) return;
  const int start = std::clamp(comp->start, 0, c.length());
  const int line = c.getLineAtOffset(start);
  if (layout_->lines().isHidden(line)) return;
  const double top = screenY(line);
  if (top + layout_->lineExtent(line) < 0 || top > height()) return;
  const QString text = layout_->lineText(line);
  const int column = std::clamp(TextOffsets::toUtf16Offset(text, start - lineStart(line)), 0,
                                static_cast<int>(text.size()));
  const Paragraph& p = layout_->paragraphFor(line);
  // Looked up by the preceding character, so a composition at a wrap boundary continues the row
  // that the text before it ends on.
  const QTextLine row = p.layout->lineForTextPosition(column > 0 ? column - 1 : 0);
  double x0 = row.isValid() && !text.isEmpty() ? row.cursorToX(column) : 0;
  double rowTop = row.isValid() && !text.isEmpty() ? row.lineNumber() * layout_->lineHeight() : 0;
  QString rest = text.mid(column);
  // A long line is painted from a slice: the composition sits where the caret does, and what
  // moves right of it is the slice's text after it.
  if (p.isSlice) {
    const CaretInfo at = caret();
    x0 = at.offset.x();
    // Kept relative to the line's top, because top is added back when the image is placed.
    rowTop = at.offset.y() - layout_->lineTop(line);
    const int scalars = start - lineStart(line);
    const QString piece = p.layout->text();
    // The slice's text starts at scalarStart, so the offset is counted from there: with
    // scalarStart 1000 and the composition at scalar 1200, the first 200 scalars are skipped.
    // Outside the slice there is nothing to move.
    rest = scalars >= p.scalarStart && scalars <= p.scalarEnd
               ? piece.mid(TextOffsets::utf16After(piece, 0, scalars - p.scalarStart))
               : QString();
  }
  const QFont font = layout_->font();
  const QFontMetricsF metrics(font);
  const double w = metrics.horizontalAdvance(comp->text);
  const double restWidth = metrics.horizontalAdvance(rest);
  const double h = layout_->lineHeight();
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // The zero characters keep the parts apart; without them "ab" before "c" and "a" before "bc"
  // would give the same key.
  const QString key = comp->text + QChar(0) + rest + QChar(0) + QString::number(dpr) + QChar(0) +
                      background_.name(QColor::HexArgb) + textColor_.name();
  // A matching key is not enough: after a frame without a composition the old image is gone and
  // must be drawn again.
  if (key == compositionKey_ && !overlays_.composition.isNull()) {
    out.composition = overlays_.composition;  // shared, not copied
  } else {
    // The rest of a long line is capped at the item's width. With w = 30 and width 800, a rest of
    // 100 gives 132, and a rest of 5000 gives 830 instead of 5032.
    const double total = std::min(w + restWidth + 2, std::max(width(), 1.0) + w);
    QImage image(QSize(std::ceil(total * dpr), std::ceil(h * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(background_);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    // Centres the font's height in the row: a row of 20 with ascent 12 and descent 4 puts the
    // baseline at 2 + 12 = 14.
    const double baseline = (h - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    painter.setPen(textColor_);
    painter.drawText(QPointF(0, baseline), comp->text);
    QColor underline = textColor_;
    underline.setAlpha(150);
    painter.fillRect(QRectF(0, baseline + 2, w, 1), underline);
    // The rest of the line moves right of the composing text, in one colour.
    if (!rest.isEmpty()) painter.drawText(QPointF(w, baseline), rest);
    painter.end();
    out.composition = std::move(image);
    compositionKey_ = key;
    // The new number is what makes updatePaintNode upload the image; a reused image keeps its
    // number and its texture.
    ++compositionVersion_;
  }
  out.compositionVersion = compositionVersion_;
  out.compositionAt = QPointF(textLeft() + x0, top + rowTop);
  if (!readOnly_ && hasActiveFocus() && caretVisible_) {
    // A caret position below 1 stands at the start of the composing text; otherwise the width of
    // the text before it is added.
    const double cx =
        comp->caretInText >= 1 ? metrics.horizontalAdvance(comp->text.left(comp->caretInText)) : 0;
    out.caret = Fill{QRectF(out.compositionAt.x() + cx, out.compositionAt.y(), 1.5, h),
                     caretColor_.isValid() ? caretColor_ : textColor_};
  }
}

}  // namespace tw::penwright
