// RendererLayout: the text area's layout side. Text metrics, the wrap width (changed 150 ms after
// the last resize of more than 1 px), measuring lines into the ViewLineLayout (sampled estimates
// above 512 lines; without wrapping only the lines in view ±50 set the content width), the
// per-line caches and their pruning around the painted lines, and the geometric queries.
// Layout never measures the whole of a large document.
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

  CaretInfo caretInfo();
  int textOffsetAt(QPointF content);
  int scrollbarLineNumberAt(double scrollY);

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
};

}  // namespace tw::penwright
