#include "penwright/code_area/renderer_layout.h"

#include <QFontInfo>
#include <algorithm>
#include <cmath>
#include <limits>

#include "penwright/controller.h"
#include "penwright/text_offsets.h"
#include "platform/async/scheduler.h"

namespace tw::penwright {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kHeightFactor = 1.2;
constexpr double kMinWrapWidth = 100;
}  // namespace

RendererLayout::RendererLayout(PenwrightController& controller)
    : controller_(controller), wrapWidth_(kInfinity), lines_(lineHeight_) {
  lines_.reset(controller_.lineCount());
}

RendererLayout::~RendererLayout() { rewrapTimer_.cancel(); }

void RendererLayout::setFont(const QFont& font) {
  font_ = font;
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
  relayoutScheduled_ = false;
  if (lineWrap_) {
    const double available =
        std::max(maxWidth - gutterWidth_ - padding_.left - padding_.right, kMinWrapWidth);
    if (std::isinf(wrapWidth_)) {
      rewrapTimer_.cancel();
      wrapWidth_ = available;
    } else if (std::abs(available - wrapWidth_) > 1) {
      // The old width stays in use until the resizing has stopped for a while.
      rewrapTimer_.cancel();
      pendingWrapWidth_ = available;
      rewrapTimer_ = async::Scheduler::require().timer(async::Duration(kRewrapDelayMs), [this] {
        wrapWidth_ = pendingWrapWidth_;
        invalidateAll(true);
        if (requestRelayout_) requestRelayout_();
      });
    }
    estimateWrappedRows();
  } else {
    wrapWidth_ = kInfinity;
    updateLongLineWidth(viewportHeight, scrollY);
  }
  const double height = lines_.totalHeight() + padding_.top + padding_.bottom;
  // Wrapped, the content is exactly the viewport wide: there is nothing to scroll sideways.
  const double width =
      lineWrap_
          ? maxWidth
          : std::max(longestLineWidth_ + padding_.left + gutterWidth_ + padding_.right, maxWidth);
  return {width, std::max(height, viewportHeight)};
}

void RendererLayout::estimateWrappedRows() {
  if (!needsRowEstimate_ || std::isinf(wrapWidth_)) return;
  needsRowEstimate_ = false;
  const int n = lines_.lineCount();
  if (n <= kExactRowsLimit) {
    for (int i = 0; i < n; ++i)
      if (!lines_.isMeasured(i)) paragraphFor(i);
    return;
  }
  const int step = std::max(n / 64, 1);
  double sum = 0;
  int samples = 0;
  for (int i = 0; i < n; i += step) {
    if (!lines_.isMeasured(i)) paragraphFor(i);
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
    if (next <= line) break;
    line = next;
  }
}

// --- measuring ------------------------------------------------------------------------------

QString RendererLayout::lineText(int line) {
  if (controller_.bufferDirty() && controller_.bufferedLine() == line)
    return controller_.bufferedText();
  auto it = texts_.find(line);
  if (it != texts_.end()) return it->second;
  // Long-line cutting replaces this fetch with the shown part of the line.
  return texts_.emplace(line, controller_.getLineText(line)).first->second;
}

double RendererLayout::lineWidth(int line) {
  auto it = widths_.find(line);
  if (it != widths_.end()) return it->second;
  const double w = paragraphFor(line).maxIntrinsicWidth;
  widths_[line] = w;
  return w;
}

const Paragraph& RendererLayout::paragraphFor(int line) {
  const QString text = lineText(line);
  const bool now = lineWrap_ || controller_.bufferedLine() == line;
  const bool highlighted = highlighter_ && (now || highlighter_->hasLineSpan(text));
  auto it = paragraphs_.find(line);
  if (it != paragraphs_.end() && it->second->text == text &&
      (it->second->highlighted || !highlighted))
    return *it->second;
  const auto formats =
      highlighter_ ? highlighter_->formats(text, now) : QList<QTextLayout::FormatRange>{};
  auto p = buildParagraph(text, font_, lineHeight_, lineWrap_ ? wrapWidth_ : 0, formats);
  p->highlighted = highlighted;
  ++measured_;
  const Paragraph& stored = *(paragraphs_[line] = std::move(p));
  recordExtent(line, stored);
  return stored;
}

void RendererLayout::recordExtent(int line, const Paragraph& p) {
  if (lineWrap_) {
    if (!lines_.setRows(line, std::max(1, static_cast<int>(std::lround(p.height / lineHeight_)))))
      return;
    caretCache_.clear();
  } else {
    if (p.maxIntrinsicWidth <= longestLineWidth_) return;
    longestLineWidth_ = p.maxIntrinsicWidth;
  }
  scheduleRelayout();
}

void RendererLayout::scheduleRelayout() {
  if (relayoutScheduled_) return;
  relayoutScheduled_ = true;
  if (requestRelayout_) requestRelayout_();
}

double RendererLayout::lineExtent(int line) {
  if (lines_.lineCount() == 0) return lineHeight_;
  if (lineWrap_ && !lines_.isMeasured(line)) paragraphFor(line);
  if (lines_.isHidden(line)) return 0;
  return lines_.rows(line) * lineHeight_;
}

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
  paragraphs_.clear();
  texts_.clear();
  widths_.clear();
  invalidateCaret();
  if (!layout) return;
  resetLineLayout();
  longestLineWidth_ = 0;
}

void RendererLayout::resetLineLayout() {
  lines_.rowHeight = lineHeight_;
  lines_.setEstimate(1);
  lines_.invalidateAll();
  needsRowEstimate_ = true;
  caretCache_.clear();
}

void RendererLayout::resetForReplacedDocument() {
  lines_.reset(controller_.lineCount());
  invalidateAll(true);
}

void RendererLayout::invalidateFrom(const LineEdit& edit) {
  const int l = edit.line, r = edit.removed, shift = edit.inserted - edit.removed;
  std::unordered_map<int, std::unique_ptr<Paragraph>> kept;
  for (auto& [line, p] : paragraphs_) {
    if (line < l)
      kept.emplace(line, std::move(p));
    else if (line > l + r)
      kept.emplace(line + shift, std::move(p));
  }
  paragraphs_ = std::move(kept);
  std::erase_if(texts_, [l](const auto& e) { return e.first >= l; });
  std::erase_if(widths_, [l](const auto& e) { return e.first >= l; });
  invalidateCaret();
}

bool RendererLayout::spliceLayout(const LineEdit& edit) {
  if (lines_.lineCount() + edit.inserted - edit.removed != controller_.lineCount()) return false;
  lines_.splice(edit.line, edit.removed + 1, edit.inserted + 1);
  return true;
}

void RendererLayout::invalidateCaret() { caretCache_.clear(); }

void RendererLayout::pruneViewportCaches(int first, int last) {
  const int lo = std::max(first - kKeepWindow, 0);
  const int hi = std::min(last + kKeepWindow, lines_.lineCount() - 1);
  auto outside = [lo, hi](const auto& e) { return e.first < lo || e.first > hi; };
  if (texts_.size() > kCacheLimit) std::erase_if(texts_, outside);
  if (widths_.size() > kCacheLimit) std::erase_if(widths_, outside);
  if (paragraphs_.size() > kCacheLimit) std::erase_if(paragraphs_, outside);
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
    const QString text = lineText(line);
    const int u =
        std::clamp(TextOffsets::toUtf16Offset(text, c - start), 0, static_cast<int>(text.size()));
    double x = 0, rowTop = 0;
    if (!text.isEmpty() && u > 0) {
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
  caretCache_[c] = info;
  return info;
}

int RendererLayout::textOffsetAt(QPointF content) {
  if (lines_.lineCount() == 0) return 0;
  const int line = lines_.lineAt(content.y());
  const QString text = lineText(line);
  const Paragraph& p = paragraphFor(line);
  const double y = std::clamp(content.y() - lines_.lineTop(line), 0.0, p.height);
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

}  // namespace tw::penwright
