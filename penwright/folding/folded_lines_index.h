// FoldedLinesIndex: which folded range hides a line, for the controller's published foldings
// (caret navigation asks it for the outermost one on every step). The folded ranges sorted by start
// with the running maximum of their ends: whether a line is hidden is one binary search, exact
// however long the block above it (a walk bounded to some lines above would call the depths of a
// 200,000-line folded block visible); finding the range walks back only over ranges that could
// reach it.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "penwright/selection.h"

namespace tw::penwright {

class FoldedLinesIndex {
 public:
  struct Span {
    int start = 0;  // header line, stays visible
    int end = 0;    // last hidden line
    bool operator==(const Span&) const = default;
  };

  void rebuild(const std::map<int, FoldRange>& foldings);
  // Spans sorted by start.
  void assign(std::vector<Span> spans);
  // The folded range that hides the line (start < line <= end), or none.
  std::optional<Span> hiding(int line) const;
  // The outermost folded range hiding the line (the smallest start), or none; one search, as the
  // running maximum of the ends first reaches the line at that range.
  std::optional<Span> outermost(int line) const;
  bool isHidden(int line) const;
  const std::vector<Span>& spans() const { return spans_; }

 private:
  int lastBefore(int line) const;  // index of the last range starting above the line, or -1

  std::vector<Span> spans_;
  std::vector<int> maxEnd_;  // maxEnd_[i]: the largest end among spans_[0..i]
};

}  // namespace tw::penwright
