/*
 * Places lines vertically and horizontally, building a paragraph when a line is first asked for
 * and keeping it by line number. A pass through layout settles the wrap width, measures or samples
 * lines, and reports the content size; later measuring of painted lines feeds new extents into the
 * shared line table and may request another pass. Lines too long to lay out whole go through
 * slices, placed by an average glyph width. Caret, hit-test and range queries read the same
 * paragraphs. Edits must reach the caches through the invalidate methods, since most entries are
 * found by line number alone.
 */
#include "penwright/code_area/renderer_layout.h"

#include <QFontInfo>
#include <algorithm>
#include <cmath>
#include <limits>

#include "penwright/controller.h"
#include "penwright/text_offsets.h"
#include "penwright/thresholds.h"
#include "platform/async/scheduler.h"

namespace tw::penwright {

namespace {
// As a wrap width, infinity means none is settled yet: the next wrapping layout pass then takes
// the available width at once instead of waiting for the timer.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kHeightFactor = 1.2;
// Floor for the wrap width, so a viewport narrower than the gutter and padding does not give a
// zero or negative width.
constexpr double kMinWrapWidth = 100;
// A slice grows by at least this many scalars a step; a few steps reach the wanted width.
constexpr int kSliceStep = 64;
// Bounds the growing loops in sliceColumns. A slice that runs out of steps is just narrower, and
// its cover says so.
constexpr int kSliceSteps = 8;
// The average glyph width of a long line comes from its first scalars.
constexpr int kWidthSample = 1024;
// An unbounded side of a slice's cover (a rectangle cannot hold infinities).
constexpr double kFar = 1e15;
const QString kCutMarker = QStringLiteral(" \u2026");
}  // namespace

// lines_ takes lineHeight_, which already has its default because it is declared earlier in the
// class; declaring it after lines_ would pass an uninitialised value.
RendererLayout::RendererLayout(PenwrightController& controller)
    : controller_(controller), wrapWidth_(kInfinity), lines_(lineHeight_) {
  lines_.reset(controller_.lineCount());
}

// The rewrap callback captures this, so it must not fire once the object is gone.
RendererLayout::~RendererLayout() { rewrapTimer_.cancel(); }

void RendererLayout::setFont(const QFont& font) {
  font_ = font;
  // Qt reports -1 as the pixel size of a font set in points, and such a font is measured as 14 px,
  // giving rows of 16.8.
  fontSize_ = font.pixelSize() > 0 ? font.pixelSize() : 14;
  lineHeight_ = fontSize_ * kHeightFactor;
  invalidateAll(true);
}

void RendererLayout::setLineWrap(bool wrap) {
  if (wrap == lineWrap_) return;
  lineWrap_ = wrap;
  wrapWidth_ = kInfinity;
  invalidateAll(true);
}

// --- the layout pass ----------------------------------------------------------------------

QSizeF RendererLayout::layout(double maxWidth, double viewportHeight, double scrollY) {
  // Cleared before any measuring, so that a size change found during this pass can ask for the
  // next one.
  relayoutScheduled_ = false;
  viewTop_ = scrollY;
  viewHeight_ = viewportHeight;
  // Stands in for the horizontal view until setHorizontalView gives a width, and for the wrap
  // width while that is infinite.
  textWidth_ = std::max(maxWidth - gutterWidth_ - padding_.left - padding_.right, 1.0);
  if (lineWrap_) {
    const double available =
        std::max(maxWidth - gutterWidth_ - padding_.left - padding_.right, kMinWrapWidth);
    // After a reset there is no old wrapping to hold on to, so the width applies now and a waiting
    // rewrap is dropped.
    if (std::isinf(wrapWidth_)) {
      rewrapTimer_.cancel();
      wrapWidth_ = available;
    } else if (std::abs(available - wrapWidth_) > 1) {
      // The old width stays in use until the resizing has stopped for a while.
      rewrapTimer_.cancel();
      // Kept in a member that the callback reads when it fires. A further pass at a differing
      // width cancels the timer and starts the delay again.
      pendingWrapWidth_ = available;
      rewrapTimer_ = async::Scheduler::require().timer(async::Duration(kRewrapDelayMs), [this] {
        wrapWidth_ = pendingWrapWidth_;
        invalidateAll(true);
        if (requestRelayout_) requestRelayout_();
      });
    }
    // Needs wrapWidth_ settled above, and must come before totalHeight is read below.
    estimateWrappedRows();
  } else {
    wrapWidth_ = kInfinity;
    updateLongLineWidth(viewportHeight, scrollY);
  }
  // Read after the measuring above, which can change both the total height and the longest width.
  const double height = lines_.totalHeight() + padding_.top + padding_.bottom;
  // Wrapped, the content is exactly the viewport wide: there is nothing to scroll sideways.
  const double width =
      lineWrap_
          ? maxWidth
          : std::max(longestLineWidth_ + padding_.left + gutterWidth_ + padding_.right, maxWidth);
  return {width, std::max(height, viewportHeight)};
}

// Works once per reset, when needsRowEstimate_ is set. Up to 512 lines are measured exactly;
// beyond that a spread of lines sets the average. With 10000 lines the step is 156, so 65 lines
// are sampled, and 130 rows among them make the estimate 2 rows a line.
void RendererLayout::estimateWrappedRows() {
  if (!needsRowEstimate_ || std::isinf(wrapWidth_)) return;
  // Cleared before measuring, because measuring can request another pass, which should not sample
  // again.
  needsRowEstimate_ = false;
  const int n = lines_.lineCount();
  if (n <= kExactRowsLimit) {
    for (int i = 0; i < n; ++i)
      if (!lines_.isMeasured(i)) measureRows(i);
    return;
  }
  const int step = std::max(n / 64, 1);
  double sum = 0;
  int samples = 0;
  for (int i = 0; i < n; i += step) {
    if (!lines_.isMeasured(i)) measureRows(i);
    sum += lines_.rows(i);
    ++samples;
  }
  lines_.setEstimate(sum / samples);
}

void RendererLayout::updateLongLineWidth(double viewportHeight, double scrollY) {
  const int count = lines_.lineCount();
  if (longestLineWidth_ != 0 || count == 0) return;
  int line = lines_.nextVisible(std::max(lines_.lineAt(scrollY) - kWidthSearchMargin, 0));
  const int stop =
      std::min(count - 1, lines_.lineAt(scrollY + viewportHeight) + kWidthSearchMargin);
  while (line <= stop) {
    longestLineWidth_ = std::max(longestLineWidth_, lineWidth(line));
    const int next = lines_.nextVisible(line + 1);
    // nextVisible not moving forward means no visible line is left; without this test the loop
    // would not end.
    if (next <= line) break;
    line = next;
  }
}

// --- measuring ------------------------------------------------------------------------------

QString RendererLayout::lineText(int line) {
  // The line being typed in may differ from the document until it is written back, so its text
  // comes from the controller's buffer and is not put in texts_.
  if (controller_.bufferDirty() && controller_.bufferedLine() == line) {
    const QString& buffered = controller_.bufferedText();
    // size() counts UTF-16 units, which are never fewer than the scalars, so a text that passes
    // here needs no cutting.
    if (buffered.size() <= kCutLineScalars) return buffered;
    // memoBuffered_ shares the buffer's data, so an edit to the buffer detaches it and the sharing
    // test fails. That detects a change without comparing a long text on each call.
    if (!memoBuffered_.isSharedWith(buffered) || memoBuffered_.size() != buffered.size()) {
      memoBuffered_ = buffered;
      memoShown_ = TextOffsets::scalarSubstring(buffered, 0, kCutLineScalars);
    }
    return memoShown_;
  }
  auto it = texts_.find(line);
  if (it != texts_.end()) return it->second;
  // A long line is never fetched whole: its slices read their own pieces.
  QString text = lineLength(line) > kCutLineScalars ? linePiece(line, 0, kCutLineScalars)
                                                    : controller_.getLineText(line);
  return texts_.emplace(line, std::move(text)).first->second;
}

double RendererLayout::lineWidth(int line) {
  auto it = widths_.find(line);
  if (it != widths_.end()) return it->second;
  // A sliced line is estimated, not laid out: 20000 shown scalars at 8 px give 160000 px, plus the
  // marker's width if the line is cut.
  const double w = isSliced(line) ? shownLength(line) * averageWidth(line) + cutMarkerWidth(line)
                                  : paragraphFor(line).maxIntrinsicWidth;
  widths_[line] = w;
  return w;
}

// Called for its side effect: building a paragraph records the row count through recordExtent,
// while a sliced line records its estimate with no layout at all.
void RendererLayout::measureRows(int line) {
  if (isSliced(line))
    recordLongExtent(line);
  else
    paragraphFor(line);
}

// The returned reference points into paragraphs_ and lasts until this line is rebuilt, invalidated
// or pruned. Callers should not hold it across a call that may do any of these.
const Paragraph& RendererLayout::paragraphFor(int line) {
  if (isSliced(line)) return sliceFor(line);
  const QString text = lineText(line);
  const bool now = lineWrap_ || controller_.bufferedLine() == line;
  // True when highlighting is wanted at once, for wrapped text and the buffered line, or when the
  // highlighter already has spans for this text.
  const bool highlighted = highlighter_ && (now || highlighter_->hasLineSpan(text));
  auto it = paragraphs_.find(line);
  // The text comparison is what lets invalidateFrom move entries to new line numbers. A paragraph
  // built plain is reused until highlighting is available and then rebuilt once; a highlighted one
  // is not rebuilt for lack of spans.
  if (it != paragraphs_.end() && !it->second->isSlice && it->second->text == text &&
      (it->second->highlighted || !highlighted))
    return *it->second;
  const auto formats =
      highlighter_ ? highlighter_->formats(text, now) : QList<QTextLayout::FormatRange>{};
  auto p = buildParagraph(text, font_, lineHeight_, lineWrap_ ? wrapWidth_ : 0, formats);
  p->highlighted = highlighted;
  ++measured_;
  // Stored before its extent is recorded, since recording may call out to the relayout request.
  const Paragraph& stored = *(paragraphs_[line] = std::move(p));
  recordExtent(line, stored);
  return stored;
}

// Wrapped, the height becomes a row count: 50.4 at 16.8 a row is 3, and rounding keeps a tiny
// floating-point shortfall from making it 2. Unwrapped, the content width only grows here; a
// narrower line leaves it alone.
void RendererLayout::recordExtent(int line, const Paragraph& p) {
  if (lineWrap_) {
    if (!lines_.setRows(line, std::max(1, static_cast<int>(std::lround(p.height / lineHeight_)))))
      return;
    // A changed row count moves the lines below, and cached caret positions hold absolute tops.
    caretCache_.clear();
  } else {
    if (p.maxIntrinsicWidth <= longestLineWidth_) return;
    longestLineWidth_ = p.maxIntrinsicWidth;
  }
  scheduleRelayout();
}

void RendererLayout::scheduleRelayout() {
  if (relayoutScheduled_) return;
  // Set before the call: if the request ran layout at once, layout would clear the flag, and
  // setting it afterwards would block later requests.
  relayoutScheduled_ = true;
  if (requestRelayout_) requestRelayout_();
}

// A wrapped line is measured first, so the painter steps by its recorded rows rather than by the
// average. A hidden line takes no height, and an empty document still has one row.
double RendererLayout::lineExtent(int line) {
  if (lines_.lineCount() == 0) return lineHeight_;
  if (lineWrap_ && !lines_.isMeasured(line)) measureRows(line);
  if (lines_.isHidden(line)) return 0;
  return lines_.rows(line) * lineHeight_;
}

// Returns at least one line. Extents are measured during the walk, so the stop test sees the real
// height of each line rather than an estimate made beforehand.
std::vector<int> RendererLayout::collectPaintLines(double top, double bottom) {
  if (lines_.lineCount() == 0) return {0};
  std::vector<int> out;
  int line = lines_.lineAt(top);
  for (;;) {
    out.push_back(line);
    if (lines_.lineTop(line) + lineExtent(line) >= bottom) break;
    const int next = lines_.nextVisible(line + 1);
    if (next <= line) break;
    line = next;
  }
  return out;
}

// --- invalidation ---------------------------------------------------------------------------

void RendererLayout::invalidateAll(bool layout) {
  // Everything cleared here depends on the font, the text, the wrap width or the cut. Passing
  // false for layout keeps the row counts and the longest width, for callers that deal with those
  // themselves.
  paragraphs_.clear();
  texts_.clear();
  widths_.clear();
  lengths_.clear();
  averages_.clear();
  cutMarker_.reset();
  memoBuffered_.clear();
  memoShown_.clear();
  invalidateCaret();
  if (!layout) return;
  resetLineLayout();
  longestLineWidth_ = 0;
}

// Hands the current row height to the line table and falls back to one row a line until
// estimateWrappedRows samples again.
void RendererLayout::resetLineLayout() {
  lines_.rowHeight = lineHeight_;
  lines_.setEstimate(1);
  lines_.invalidateAll();
  needsRowEstimate_ = true;
  caretCache_.clear();
}

void RendererLayout::resetForReplacedDocument() {
  // The line table takes the new document's line count before its measurements are reset.
  lines_.reset(controller_.lineCount());
  invalidateAll(true);
}

void RendererLayout::invalidateFrom(const LineEdit& edit) {
  const int l = edit.line, r = edit.removed, shift = edit.inserted - edit.removed;
  // Filled as a second map, because renumbering in place could overwrite an entry that has not
  // been moved yet.
  std::unordered_map<int, std::unique_ptr<Paragraph>> kept;
  for (auto& [line, p] : paragraphs_) {
    if (line < l)
      kept.emplace(line, std::move(p));
    else if (line > l + r)
      kept.emplace(line + shift, std::move(p));
  }
  paragraphs_ = std::move(kept);
  // Unlike paragraphs, these entries are not checked against the text when read, so everything
  // from the edited line down is dropped rather than shifted.
  std::erase_if(texts_, [l](const auto& e) { return e.first >= l; });
  std::erase_if(widths_, [l](const auto& e) { return e.first >= l; });
  std::erase_if(lengths_, [l](const auto& e) { return e.first >= l; });
  std::erase_if(averages_, [l](const auto& e) { return e.first >= l; });
  invalidateCaret();
}

// Call it once the controller holds the edited document: the counts must agree, or nothing is
// changed and the caller gets false. The edited line itself is added to both sides, so 2 removed
// and 5 inserted replace 3 entries with 6.
bool RendererLayout::spliceLayout(const LineEdit& edit) {
  if (lines_.lineCount() + edit.inserted - edit.removed != controller_.lineCount()) return false;
  lines_.splice(edit.line, edit.removed + 1, edit.inserted + 1);
  return true;
}

void RendererLayout::invalidateCaret() { caretCache_.clear(); }

void RendererLayout::forgetLineLength(int line) {
  // Only a line long enough to be sliced needs its length now; short ones wait for the
  // buffer's write-back, so a key stroke there asks the rope nothing.
  auto it = lengths_.find(line);
  // A scalar takes at most two UTF-16 units, so twice the old length is the most units the line
  // could have had.
  if (it == lengths_.end() || it->second * 2 <= kSliceLineUnits) return;
  lengths_.erase(it);
  widths_.erase(line);
  // Typing widens the line; the content width follows it.
  if (isSliced(line)) {
    const double w = lineWidth(line);
    if (w > longestLineWidth_) longestLineWidth_ = w;
  }
}

// A map is swept only past its limit, down to the lines near the painted ones: painting 5000 to
// 5060 keeps 4600 to 5460. Paragraph references taken earlier may dangle afterwards.
void RendererLayout::pruneViewportCaches(int first, int last) {
  const int lo = std::max(first - kKeepWindow, 0);
  const int hi = std::min(last + kKeepWindow, lines_.lineCount() - 1);
  auto outside = [lo, hi](const auto& e) { return e.first < lo || e.first > hi; };
  if (texts_.size() > kCacheLimit) std::erase_if(texts_, outside);
  if (widths_.size() > kCacheLimit) std::erase_if(widths_, outside);
  if (paragraphs_.size() > kCacheLimit) std::erase_if(paragraphs_, outside);
  if (lengths_.size() > kCacheLimit) std::erase_if(lengths_, outside);
  if (averages_.size() > kCacheLimit) std::erase_if(averages_, outside);
  // A slice is only worth keeping while its line is painted.
  std::erase_if(paragraphs_, [first, last](const auto& e) {
    return e.second->isSlice && (e.first < first || e.first > last);
  });
  // Keyed by document offset, not by line, so the line window cannot be applied and the whole
  // cache goes.
  if (caretCache_.size() > kCacheLimit) caretCache_.clear();
}

// --- queries --------------------------------------------------------------------------------

CaretInfo RendererLayout::caretInfo() {
  const int c = controller_.selection().extent;
  if (auto it = caretCache_.find(c); it != caretCache_.end()) return it->second;
  CaretInfo info{0, lineHeight_, 0, {0, 0}};
  if (lines_.lineCount() > 0) {
    const int line = controller_.getLineAtOffset(c);
    const int start = controller_.getLineStartOffset(line);
    const double top = lines_.lineTop(line);
    double x = 0, rowTop = 0;
    // The text of a sliced line is left empty here, since its caret is found from the slice or
    // from the average width.
    const QString text = isSliced(line) ? QString() : lineText(line);
    const int u =
        std::clamp(TextOffsets::toUtf16Offset(text, c - start), 0, static_cast<int>(text.size()));
    if (isSliced(line)) {
      const int column = std::min(c - start, shownLength(line));
      const Paragraph& p = paragraphFor(line);
      if (column >= p.scalarStart && column <= p.scalarEnd) {
        const QString piece = p.layout->text();
        const int v = TextOffsets::utf16After(piece, 0, column - p.scalarStart);
        const QTextLine row = p.layout->lineForTextPosition(std::max(v - 1, 0));
        if (row.isValid()) {
          x = p.origin.x() + row.cursorToX(v);
          rowTop = p.origin.y() + row.lineNumber() * lineHeight_;
        }
      } else if (lineWrap_) {
        // Off the slice: where the average glyph width puts it.
        const int cols = columnsPerRow(line);
        int r = column / cols, inRow = column % cols;
        // A caret at a row boundary belongs to the end of the row above. With 100 columns, column
        // 200 divides into row 2, column 0, and becomes row 1, column 100.
        if (column > 0 && inRow == 0) --r, inRow = cols;
        x = inRow * averageWidth(line);
        rowTop = r * lineHeight_;
      } else {
        x = column * averageWidth(line);
      }
    } else if (!text.isEmpty() && u > 0) {
      // The box before the caret: a caret at a wrapped row's start sits at the row above's end.
      const Paragraph& p = paragraphFor(line);
      const QTextLine row = p.layout->lineForTextPosition(u - 1);
      if (row.isValid()) {
        x = row.cursorToX(u);
        rowTop = row.lineNumber() * lineHeight_;
      }
    }
    info = {c - start, lineHeight_, line, {x, top + rowTop}};
  }
  // Looked up afresh, because building a paragraph above can clear the cache.
  caretCache_[c] = info;
  return info;
}

// Turns a point into a scalar offset in the document. On a long line the slice answers for points
// inside its cover, and the average glyph width for the others.
int RendererLayout::textOffsetAt(QPointF content) {
  if (lines_.lineCount() == 0) return 0;
  const int line = lines_.lineAt(content.y());
  if (isSliced(line)) {
    const int start = controller_.getLineStartOffset(line);
    const int shown = shownLength(line);
    const double y = std::max(content.y() - lines_.lineTop(line), 0.0);
    const int r = std::min(static_cast<int>(y / lineHeight_), std::max(longRows(line) - 1, 0));
    const Paragraph& p = paragraphFor(line);
    // Rows are counted from the line's top, but the slice may start further down: row 120 in a
    // slice starting at row 100 is its row 20.
    const int sliceRow = r - static_cast<int>(std::lround(p.origin.y() / lineHeight_));
    int column = -1;
    if (sliceRow >= 0 && sliceRow < p.layout->lineCount() && content.x() >= p.cover.left() &&
        content.x() <= p.cover.right()) {
      const int v = p.layout->lineAt(sliceRow).xToCursor(content.x() - p.origin.x());
      // Clamped to the slice's own scalars, because its layout may end in the cut marker, which is
      // not document text.
      column = std::clamp(p.scalarStart + TextOffsets::toScalarOffset(p.layout->text(), v),
                          p.scalarStart, p.scalarEnd);
    } else {
      const int cols = lineWrap_ ? columnsPerRow(line) : shown;
      const int inRow =
          static_cast<int>(std::lround(std::max(content.x(), 0.0) / averageWidth(line)));
      // At 8 px a glyph, x 83 rounds to column 10; in row 3 of 100 columns that is column 310.
      column = (lineWrap_ ? r * cols : 0) + std::min(inRow, cols);
    }
    return std::clamp(start + std::clamp(column, 0, shown), 0, controller_.length());
  }
  const QString text = lineText(line);
  const Paragraph& p = paragraphFor(line);
  const double y = std::clamp(content.y() - lines_.lineTop(line), 0.0, p.height);
  // A point at the very bottom would give one row too many: 50.4 over 16.8 is 3, while the last of
  // three rows is 2.
  const int rowIndex = std::min(static_cast<int>(y / lineHeight_), p.layout->lineCount() - 1);
  int u = 0;
  if (rowIndex >= 0) u = p.layout->lineAt(rowIndex).xToCursor(content.x());
  u = std::clamp(u, 0, static_cast<int>(text.size()));
  const int offset = controller_.getLineStartOffset(line) + TextOffsets::toScalarOffset(text, u);
  return std::clamp(offset, 0, controller_.length());
}

int RendererLayout::scrollbarLineNumberAt(double scrollY) {
  const int count = lines_.lineCount();
  if (count == 0) return 1;
  return std::clamp(lines_.lineAt(scrollY), 0, count - 1) + 1;
}

std::vector<QRectF> RendererLayout::rangeBoxes(int line, int from, int to) {
  std::vector<QRectF> out;
  if (lines_.lineCount() == 0 || to < from) return out;
  const Paragraph& p = paragraphFor(line);
  int uf = 0, ut = 0;
  if (p.isSlice) {
    from = std::max(from, p.scalarStart);
    to = std::min(to, p.scalarEnd);
    // A range wholly outside the slice ends up reversed by the clipping and yields no box.
    if (to < from) return out;
    const QString piece = p.layout->text();
    uf = TextOffsets::utf16After(piece, 0, from - p.scalarStart);
    ut = TextOffsets::utf16After(piece, uf, to - from);
  } else {
    const QString text = lineText(line);
    uf = TextOffsets::toUtf16Offset(text, from);
    ut = TextOffsets::utf16After(text, uf, to - from);
  }
  for (int i = 0; i < p.layout->lineCount(); ++i) {
    const QTextLine row = p.layout->lineAt(i);
    const int rs = row.textStart(), re = rs + row.textLength();
    const int a = std::max(uf, rs), b = std::min(ut, re);
    // An empty range at a wrap boundary goes to the row that starts there; only the last row also
    // accepts its own end. With rows 0 to 10 and 10 to 18, position 10 falls on the second row,
    // and so does 18.
    const bool emptyHere = uf == ut && uf >= rs && (uf < re || i == p.layout->lineCount() - 1);
    if (a >= b && !emptyHere) continue;
    const double dx = p.isSlice ? p.origin.x() : 0;
    const double x1 = dx + row.cursorToX(emptyHere ? uf : a);
    const double x2 = emptyHere ? x1 : dx + row.cursorToX(b);
    out.emplace_back(x1, p.origin.y() + i * lineHeight_, x2 - x1, lineHeight_);
    if (emptyHere) break;
  }
  return out;
}

// --- long lines -------------------------------------------------------------------------------

void RendererLayout::setHorizontalView(double left, double width) {
  viewLeft_ = left;
  viewWidth_ = width;
}

int RendererLayout::lineLength(int line) {
  if (auto it = lengths_.find(line); it != lengths_.end()) return it->second;
  const int start = controller_.getLineStartOffset(line);
  // The next line's start less one leaves out the line break: starts at 100 and 141 give 40
  // scalars. The last line has no break to leave out.
  const int end = line + 1 < controller_.lineCount() ? controller_.getLineStartOffset(line + 1) - 1
                                                     : controller_.length();
  return lengths_[line] = std::max(end - start, 0);
}

int RendererLayout::shownLength(int line) {
  const int length = lineLength(line);
  return cutsLongLines() ? std::min(length, kCutLineScalars) : length;
}

QString RendererLayout::linePiece(int line, int from, int to) {
  // Both ends are scalar positions within the line. The buffered line is read from the buffer, as
  // in lineText, so that slices show what has just been typed.
  if (controller_.bufferDirty() && controller_.bufferedLine() == line)
    return TextOffsets::scalarSubstring(controller_.bufferedText(), from, to);
  const int start = controller_.getLineStartOffset(line);
  return controller_.documentSubstring(start + from, start + to);
}

bool RendererLayout::isCut(int line) {
  return cutsLongLines() && lines_.lineCount() > 0 && lineLength(line) > kCutLineScalars;
}

bool RendererLayout::isSliced(int line) {
  if (lines_.lineCount() == 0 || line >= controller_.lineCount()) return false;
  if (shownLength(line) > kSliceLineUnits) return true;
  // Fewer scalars than that may still be more UTF-16 units.
  return lineLength(line) * 2 > kSliceLineUnits && lineText(line).size() > kSliceLineUnits;
}

const Paragraph& RendererLayout::cutMarker() {
  // Built on first use and dropped by invalidateAll, as it depends on the font.
  if (!cutMarker_) cutMarker_ = buildParagraph(kCutMarker, font_, lineHeight_, 0);
  return *cutMarker_;
}

double RendererLayout::cutMarkerWidth(int line) {
  return isCut(line) ? cutMarker().maxIntrinsicWidth : 0;
}

bool RendererLayout::pastCut(QPointF content) {
  if (!cutsLongLines() || lines_.lineCount() == 0) return false;
  const int line = lines_.lineAt(content.y());
  if (!isCut(line)) return false;
  // lineWidth includes the marker, so taking it off gives the right edge of the shown text.
  return content.x() > lineWidth(line) - cutMarkerWidth(line);
}

// This is one-way: nothing in the class turns the cut back on. Zeroing the longest width makes the
// next pass search again, and clearing the flag makes sure a request goes out even if one was
// already noted.
void RendererLayout::showWholeLines() {
  if (showWholeLines_) return;
  showWholeLines_ = true;
  invalidateAll(false);
  longestLineWidth_ = 0;
  relayoutScheduled_ = false;
  scheduleRelayout();
}

bool RendererLayout::showWholeLinesPastCaret() {
  const TextSelection selection = controller_.selection();
  if (seenSelection_ == selection) return false;
  // Remembered before the other tests, so an unchanged selection is examined only once.
  seenSelection_ = selection;
  if (!cutsLongLines() || !selection.isCollapsed() || lines_.lineCount() == 0) return false;
  const int line = controller_.getLineAtOffset(selection.extent);
  // A caret exactly at the cut still stands at the end of the shown text, so only one beyond it
  // opens the line.
  if (!isCut(line) || selection.extent - controller_.getLineStartOffset(line) <= kCutLineScalars)
    return false;
  showWholeLines();
  lineWidth(line);
  return true;
}

double RendererLayout::averageWidth(int line) {
  if (auto it = averages_.find(line); it != averages_.end()) return it->second;
  const QString sample = linePiece(line, 0, std::min(shownLength(line), kWidthSample));
  const double w = QFontMetricsF(font_).horizontalAdvance(sample) /
                   std::max(TextOffsets::scalarLength(sample), 1);
  // At least 1 px, so an empty or zero-width sample cannot make the divisions by this value blow
  // up.
  return averages_[line] = std::max(w, 1.0);
}

int RendererLayout::columnsPerRow(int line) {
  const double width = std::isinf(wrapWidth_) ? textWidth_ : wrapWidth_;
  return std::max(static_cast<int>(width / averageWidth(line)), 1);
}

// Division rounded up: 1050 scalars at 100 columns take 11 rows. An empty line still takes one.
int RendererLayout::longRows(int line) {
  if (!lineWrap_) return 1;
  const int cols = columnsPerRow(line);
  return std::max((shownLength(line) + cols - 1) / cols, 1);
}

void RendererLayout::recordLongExtent(int line) {
  if (lineWrap_) {
    if (!lines_.setRows(line, longRows(line))) return;
    caretCache_.clear();
  } else {
    const double w = lineWidth(line);
    if (w <= longestLineWidth_) return;
    longestLineWidth_ = w;
  }
  scheduleRelayout();
}

// What a slice was cut from: the line's length and start, and for the typed-in line the version.
QString RendererLayout::sliceKey(int line) {
  // lineText gives just the beginning of a long line, so a change further along that keeps the
  // length would not show in it. The version covers that for the line being typed in.
  QString key = QString::number(lineLength(line)) + QLatin1Char(':') + lineText(line);
  if (controller_.bufferDirty() && controller_.bufferedLine() == line)
    key += QLatin1Char('#') + QString::number(controller_.version());
  return key;
}

const Paragraph& RendererLayout::sliceFor(int line) {
  const double width = viewWidth_ > 0 ? viewWidth_ : textWidth_;
  const double top = viewTop_ - lines_.lineTop(line);
  const QRectF view(viewLeft_, top, std::max(width, 1.0), std::max(viewHeight_, lineHeight_));
  const QString key = sliceKey(line);
  auto it = paragraphs_.find(line);
  // Stays null unless the old slice came from the same content; positions from other content would
  // be no anchor.
  const Paragraph* previous = nullptr;
  if (it != paragraphs_.end() && it->second->isSlice && it->second->key == key) {
    if (it->second->covers(view)) return *it->second;
    previous = it->second.get();
  }
  // previous points into paragraphs_, so the new slice must be built before the entry is replaced
  // below.
  auto slice = lineWrap_ ? sliceRows(line, view) : sliceColumns(line, view, previous);
  slice->key = key;
  ++measured_;
  // Carets on this line may have been placed from the old slice or from the average width.
  caretCache_.clear();
  const Paragraph& stored = *(paragraphs_[line] = std::move(slice));
  recordLongExtent(line);
  return stored;
}

std::unique_ptr<Paragraph> RendererLayout::sliceColumns(int line, const QRectF& view,
                                                        const Paragraph* previous) {
  const int n = shownLength(line);
  const double avg = averageWidth(line);
  const double w = view.width();
  // Aims for one view width extra on both sides, so small scrolls stay inside the cover: a view
  // from 1000 to 1800 asks for 200 to 2600.
  const double a = view.left() - w, b = view.right() + w;
  const double m = 2 * fontSize_;
  const QFontMetricsF metrics(font_);
  auto steps = [avg](double span) {
    return std::max(static_cast<int>(std::ceil(span / avg)), kSliceStep);
  };
  int s = 0, e = 0;
  double x0 = 0, x1 = 0;
  QString piece;
  double pieceWidth = 0;
  enum class Grow { right, left, fresh } grow = Grow::fresh;
  // Starting from a glyph edge whose x is already known keeps the text in place while scrolling; a
  // fresh estimate could shift it sideways.
  if (previous) {
    const QTextLine row = previous->layout->lineAt(0);
    const QString prevPiece = previous->layout->text();
    const double left = previous->origin.x();
    const double right =
        left +
        row.cursorToX(std::min<int>(
            TextOffsets::utf16After(prevPiece, 0, previous->scalarEnd - previous->scalarStart),
            prevPiece.size()));
    // Anchors at the glyph edge near the wanted left side and reads rightwards. The next case
    // mirrors it from the wanted right side.
    if (a > 0 && left <= a && a < right) {
      const int v = row.xToCursor(a - left);
      s = previous->scalarStart + TextOffsets::toScalarOffset(prevPiece, v);
      x0 = left + row.cursorToX(v);
      grow = Grow::right;
    } else if (left < b && b < right) {
      const int v = row.xToCursor(b - left);
      e = std::min(previous->scalarStart + TextOffsets::toScalarOffset(prevPiece, v),
                   previous->scalarEnd);
      x1 = left + row.cursorToX(v);
      grow = Grow::left;
    }
  }
  if (grow == Grow::right) {
    e = s;
    for (int k = 0; k < kSliceSteps; ++k) {
      e = std::min(n, e + steps(b - x0));
      piece = linePiece(line, s, e);
      pieceWidth = metrics.horizontalAdvance(piece);
      if (e >= n || pieceWidth - m >= b - x0) break;
    }
  } else if (grow == Grow::left) {
    s = e;
    for (int k = 0; k < kSliceSteps; ++k) {
      s = std::max(0, s - steps(x1 - a));
      piece = linePiece(line, s, e);
      pieceWidth = metrics.horizontalAdvance(piece);
      if (s <= 0 || pieceWidth - m >= x1 - a) break;
    }
    // Here the right edge is the fixed one, so the left follows from the measured width.
    x0 = x1 - pieceWidth;
  } else {
    // A jump: where the average glyph width puts the view.
    s = std::clamp(static_cast<int>(std::floor(std::max(a, 0.0) / avg)), 0, n);
    // With an average of 8 px, a left side at 80000 starts the slice at scalar 10000.
    e = std::clamp(static_cast<int>(std::ceil(std::max(b, 0.0) / avg)), s, n);
    x0 = s * avg;
    piece = linePiece(line, s, e);
    pieceWidth = metrics.horizontalAdvance(piece);
  }
  const bool toEnd = e >= n;
  // The last slice of a cut line carries the marker.
  auto slice = buildSlice(toEnd && isCut(line) ? piece + kCutMarker : piece, font_, lineHeight_,
                          QPointF(x0, 0));
  slice->scalarStart = s;
  // The marker is not counted, so queries can tell it from the line's text.
  slice->scalarEnd = e;
  // The margin keeps a slice's ragged last glyphs out of what it serves.
  const double coverLeft = s == 0 ? -kFar : (grow == Grow::left ? x0 + m : x0);
  const double coverRight = toEnd ? kFar : (grow == Grow::left ? x1 : x0 + pieceWidth - m);
  // The right side is kept from falling left of the left side when the piece is narrower than the
  // margin.
  slice->cover = QRectF(QPointF(coverLeft, -kFar), QPointF(std::max(coverRight, coverLeft), kFar));
  return slice;
}

// Takes one view height extra above and below. With rows of 20 px and 100 columns, a view from
// 2000 to 2600 covers rows 70 to 160, that is scalars 7000 to 16100.
std::unique_ptr<Paragraph> RendererLayout::sliceRows(int line, const QRectF& view) {
  const int n = shownLength(line);
  const int cols = columnsPerRow(line);
  const int lastRow = longRows(line) - 1;
  const double h = view.height();
  const int first = static_cast<int>(std::floor((view.top() - h) / lineHeight_));
  const int limit =
      std::min(static_cast<int>(std::ceil((view.bottom() + h) / lineHeight_)), lastRow);
  const int top = std::clamp(first, 0, std::max(limit, 0));
  const int s = std::min(top * cols, n);
  const int e = limit >= lastRow ? n : std::min((limit + 1) * cols, n);
  const QString piece = linePiece(line, s, e);
  // Rows break after a fixed number of scalars, agreeing with longRows, so a slice can start at
  // any row without laying out those above. Lengths are passed in UTF-16 units, as a row of 100
  // scalars may hold more units.
  std::vector<int> rowUnits;
  for (int u = 0; u < piece.size();) {
    const int next = TextOffsets::utf16After(piece, u, cols);
    rowUnits.push_back(next - u);
    u = next;
  }
  auto slice = buildSlice(piece, font_, lineHeight_, QPointF(0, top * lineHeight_), rowUnits);
  slice->scalarStart = s;
  slice->scalarEnd = e;
  // At the line's first and last rows the cover is open-ended, so a view reaching past the line
  // does not force a rebuild.
  const double coverTop = top <= 0 ? -kFar : top * lineHeight_;
  const double coverBottom = limit >= lastRow ? kFar : (limit + 1) * lineHeight_;
  slice->cover = QRectF(QPointF(-kFar, coverTop), QPointF(kFar, coverBottom));
  return slice;
}

}  // namespace tw::penwright
