// ViewLineLayout: the vertical geometry of the text area. Rows per line (measured or estimated)
// and hidden flags live in flat arrays; their prefix sums in a Fenwick tree. A measured line
// updates the tree in O(log n); bulk changes (estimate, folds, splices) only mark it stale and
// the next query rebuilds it in one linear pass, so many bulk changes in a frame cost one pass.
// With a hidden-lines source (the folds) attached, every query first takes the source's hidden
// lines when they changed or lines were spliced since, so folded lines never take height.
#pragma once

#include <cstdint>
#include <vector>

namespace tw::penwright {

struct LineRange {
  int start = 0;
  int end = 0;  // exclusive
};

// What hides lines: the generation changes whenever the hidden lines do.
class HiddenLinesSource {
 public:
  virtual ~HiddenLinesSource() = default;
  virtual std::uint64_t hiddenGeneration() const = 0;
  virtual std::vector<LineRange> hiddenLines() const = 0;
};

class ViewLineLayout {
 public:
  static constexpr std::uint8_t kHidden = 1;
  static constexpr std::uint8_t kMeasured = 2;

  explicit ViewLineLayout(double rowHeight) : rowHeight(rowHeight) {}

  void reset(int lineCount);
  void invalidateAll();
  // True when the stored rows changed; the line counts as measured either way.
  bool setRows(int line, int rows);
  void setEstimate(double rows);
  void setHiddenRanges(const std::vector<LineRange>& ranges);
  // The source must outlive the layout or be detached (nullptr) first.
  void setHiddenSource(const HiddenLinesSource* source);
  // Throws std::out_of_range when the lines are not inside the layout.
  void splice(int start, int removed, int inserted);

  double lineTop(int line);
  double totalHeight();
  int lineAt(double y);
  int nextVisible(int line);

  int lineCount() const { return lineCount_; }
  double estimate() const { return estimate_; }
  int hiddenCount() const { return hiddenCount_; }
  bool isHidden(int line) {
    syncHidden();
    return flags_[line] & kHidden;
  }
  bool isMeasured(int line) const { return flags_[line] & kMeasured; }
  double rows(int line) const { return rows_[line]; }
  bool treeDirty() const { return treeDirty_; }

  double rowHeight;

 private:
  void ensureTree();
  void syncHidden();
  double prefix(int k);
  void add(int line, double delta);
  int lineAtRow(double row);

  std::vector<double> rows_;
  std::vector<std::uint8_t> flags_;
  std::vector<double> tree_{0.0};
  bool treeDirty_ = false;
  int lineCount_ = 0;
  double estimate_ = 1.0;
  int hiddenCount_ = 0;
  const HiddenLinesSource* hiddenSource_ = nullptr;
  std::uint64_t appliedGeneration_ = 0;
  bool hiddenStale_ = false;  // lines changed since the source's lines were applied
};

}  // namespace tw::penwright
