#include "penwright/folding/folded_lines_index.h"

namespace tw::penwright {

void FoldedLinesIndex::rebuild(const std::map<int, FoldRange>& foldings) {
  spans_.clear();
  // The map is ordered by header line already.
  for (const auto& [line, f] : foldings)
    if (f.isFolded && f.startIndex < f.endIndex) spans_.push_back({f.startIndex, f.endIndex});
}

std::optional<FoldedLinesIndex::Span> FoldedLinesIndex::hiding(int line) const {
  int lo = 0, hi = static_cast<int>(spans_.size()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (spans_[mid].start < line)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  for (int i = hi; i >= 0; --i) {
    if (spans_[i].start < line - kMaxWalkBack) break;
    if (spans_[i].end >= line) return spans_[i];
  }
  return std::nullopt;
}

}  // namespace tw::penwright
