// RendererLayout: the text area's layout side. Text metrics, the wrap width (changed 150 ms after
// the last resize of more than 1 px), measuring lines into the ViewLineLayout (sampled estimates
// above 512 lines; without wrapping only the lines in view ±50 set the content width), the
// per-line caches and their pruning around the painted lines, and the geometric queries.
// Layout never measures the whole of a large document.
//
// Long lines: without wrapping a line longer than kCutLineScalars shows only that many scalars
// and the cut marker " …", until showWholeLines() (a press past the cut, pastCut) or
// showWholeLinesPastCaret() (call it after every controller change; true means "make the caret
// visible at the end of the frame"). A shown line longer than kSliceLineUnits is never laid out
// whole: paragraphFor gives a slice of it around the view (isSlice; its rows start at x 0 and
// it draws at the line's origin plus its origin.x), read piece by piece from the
// rope; its width and rows are estimates from the average glyph width, and lineText gives only
// its first kCutLineScalars scalars. Set the horizontal view before painting.
#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "penwright/code_area/paragraph.h"
#include "penwright/line_edit.h"
#include "penwright/selection.h"
#include "penwright/view_line_layout.h"
#include "platform/async/timer.h"

namespace tw::penwright {

class PenwrightController;

struct CaretInfo {
  int columnIndex = 0;
  double height = 0;
  int lineIndex = 0;
  QPointF offset;  // top-left of the caret in content coordinates
};

struct Insets {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Insets&) const = default;
};

class RendererLayout {
 public:
  static constexpr int kRewrapDelayMs = 150;
  static constexpr int kExactRowsLimit = 512;
  static constexpr int kWidthSearchMargin = 50;
  static constexpr std::size_t kCacheLimit = 3000;
  static constexpr int kKeepWindow = 400;

  explicit RendererLayout(PenwrightController& controller);
  ~RendererLayout();

  // Font size in pixels; the height factor is 1.2. Resets every measurement.
  void setFont(const QFont& font);
  void setLineWrap(bool wrap);
  void setGutterWidth(double width) { gutterWidth_ = width; }
  void setPadding(const Insets& padding) { padding_ = padding; }
  void setHighlighter(LineHighlighter* h) { highlighter_ = h; }
  // Called (once per frame at most) when a measurement changed the content size.
  void setRelayoutRequest(std::function<void()> fn) { requestRelayout_ = std::move(fn); }

  // The layout pass at the viewport's width; the content size.
  QSizeF layout(double maxWidth, double viewportHeight, double scrollY);

  const Paragraph& paragraphFor(int line);
  double lineTop(int line) { return lines_.lineTop(line); }
  int lineAtY(double y) { return lines_.lineAt(y); }
  double lineExtent(int line);
  std::vector<int> collectPaintLines(double top, double bottom);
  QString lineText(int line);
  double lineWidth(int line);

  void invalidateAll(bool layout);
  void invalidateFrom(const LineEdit& edit);
  bool spliceLayout(const LineEdit& edit);
  void resetForReplacedDocument();
  void pruneViewportCaches(int first, int last);
  void invalidateCaret();
  // Typing changed the line's length (long lines keep theirs cached).
  void forgetLineLength(int line);

  CaretInfo caretInfo();
  int textOffsetAt(QPointF content);
  int scrollbarLineNumberAt(double scrollY);
  // Boxes, in line coordinates, of the line's scalars [from, to) as laid out (an empty range
  // gives one box of no width); on a long line only the part inside its current slice.
  std::vector<QRectF> rangeBoxes(int line, int from, int to);

  // --- long lines ---
  // The part of the text column in view, in text coordinates (x from the text's start).
  void setHorizontalView(double left, double width);
  bool cutsLongLines() const { return !lineWrap_ && !showWholeLines_; }
  bool showsWholeLines() const { return showWholeLines_; }
  bool isCut(int line);
  bool isSliced(int line);
  // Scalars the line shows (before its break, up to the cut).
  int shownLength(int line);
  double cutMarkerWidth(int line);
  const Paragraph& cutMarker();
  // The point (content coordinates) lies right of a cut line's shown text.
  bool pastCut(QPointF content);
  void showWholeLines();
  bool showWholeLinesPastCaret();

  ViewLineLayout& lines() { return lines_; }
  const QFont& font() const { return font_; }
  double lineHeight() const { return lineHeight_; }
  double fontSize() const { return fontSize_; }
  bool lineWrap() const { return lineWrap_; }
  double wrapWidth() const { return wrapWidth_; }
  double longestLineWidth() const { return longestLineWidth_; }
  void setLongestLineWidth(double w) { longestLineWidth_ = w; }
  std::size_t paragraphCacheSize() const { return paragraphs_.size(); }
  std::size_t textCacheSize() const { return texts_.size(); }
  int measuredCount() const { return measured_; }

 private:
  void recordExtent(int line, const Paragraph& p);
  void estimateWrappedRows();
  void updateLongLineWidth(double viewportHeight, double scrollY);
  void resetLineLayout();
  void scheduleRelayout();
  void measureRows(int line);
  int lineLength(int line);
  QString linePiece(int line, int from, int to);
  double averageWidth(int line);
  int columnsPerRow(int line);
  int longRows(int line);
  QString sliceKey(int line);
  const Paragraph& sliceFor(int line);
  std::unique_ptr<Paragraph> sliceColumns(int line, const QRectF& view, const Paragraph* previous);
  std::unique_ptr<Paragraph> sliceRows(int line, const QRectF& view);
  void recordLongExtent(int line);

  PenwrightController& controller_;
  LineHighlighter* highlighter_ = nullptr;
  QFont font_;
  double fontSize_ = 14;
  double lineHeight_ = 14 * 1.2;
  double gutterWidth_ = 0;
  Insets padding_;
  bool lineWrap_ = false;
  double wrapWidth_;
  double pendingWrapWidth_ = 0;
  async::Timer rewrapTimer_;
  double longestLineWidth_ = 0;
  bool needsRowEstimate_ = true;
  bool relayoutScheduled_ = false;
  int measured_ = 0;  // paragraphs built, for tests of what layout touches
  ViewLineLayout lines_;
  std::unordered_map<int, QString> texts_;
  std::unordered_map<int, double> widths_;
  std::unordered_map<int, std::unique_ptr<Paragraph>> paragraphs_;
  std::unordered_map<int, CaretInfo> caretCache_;
  std::function<void()> requestRelayout_;
  // Long lines.
  bool showWholeLines_ = false;
  double viewLeft_ = 0, viewWidth_ = 0, viewTop_ = 0, viewHeight_ = 0, textWidth_ = 0;
  std::optional<TextSelection> seenSelection_;
  std::unique_ptr<Paragraph> cutMarker_;
  std::unordered_map<int, int> lengths_;
  std::unordered_map<int, double> averages_;
  QString memoBuffered_, memoShown_;  // the buffered line last asked for and its shown part
};

}  // namespace tw::penwright
