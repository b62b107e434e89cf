// FoldedLinesIndex: which folded range hides a line, for the controller's published foldings
// (caret navigation asks it on every step). The folded ranges sorted by start; a query is a
// binary search plus a backward walk bounded to 100000 lines above the line.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "penwright/selection.h"

namespace tw::penwright {

class FoldedLinesIndex {
 public:
  static constexpr int kMaxWalkBack = 100000;

  struct Span {
    int start = 0;  // header line, stays visible
    int end = 0;    // last hidden line
    bool operator==(const Span&) const = default;
  };

  void rebuild(const std::map<int, FoldRange>& foldings);
  // Spans sorted by start.
  void assign(std::vector<Span> spans) { spans_ = std::move(spans); }
  // The folded range that hides the line (start < line <= end), or none.
  std::optional<Span> hiding(int line) const;
  bool isHidden(int line) const { return hiding(line).has_value(); }
  const std::vector<Span>& spans() const { return spans_; }

 private:
  std::vector<Span> spans_;
};

}  // namespace tw::penwright
