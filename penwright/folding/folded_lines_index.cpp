/*
 * Answers which folded range covers a line from two parallel arrays that assign() replaces
 * together: the ranges sorted by start, and the running maximum of their ends. Each query first
 * finds the last range starting above the line, then compares the maximum there with the line.
 * Ranges may nest or overlap.
 */
#include "penwright/folding/folded_lines_index.h"

#include <algorithm>

namespace tw::penwright {

void FoldedLinesIndex::rebuild(const std::map<int, FoldRange>& foldings) {
  std::vector<Span> spans;
  for (const auto& [line, f] : foldings)
    if (f.isFolded && f.startIndex < f.endIndex) spans.push_back({f.startIndex, f.endIndex});
  assign(std::move(spans));
}

void FoldedLinesIndex::assign(std::vector<Span> spans) {
  std::stable_sort(spans.begin(), spans.end(),
                   [](const Span& a, const Span& b) { return a.start < b.start; });
  spans_ = std::move(spans);
  maxEnd_.resize(spans_.size());
  int running = -1;
  for (std::size_t i = 0; i < spans_.size(); ++i)
    maxEnd_[i] = running = std::max(running, spans_[i].end);
}

int FoldedLinesIndex::lastBefore(int line) const {
  int lo = 0, hi = static_cast<int>(spans_.size()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (spans_[mid].start < line)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return hi;
}

bool FoldedLinesIndex::isHidden(int line) const {
  const int i = lastBefore(line);
  return i >= 0 && maxEnd_[i] >= line;
}

std::optional<FoldedLinesIndex::Span> FoldedLinesIndex::outermost(int line) const {
  const int last = lastBefore(line);
  if (last < 0 || maxEnd_[last] < line) return std::nullopt;
  // The first range whose running maximum reaches the line ends there itself.
  const auto it = std::lower_bound(maxEnd_.begin(), maxEnd_.begin() + last + 1, line);
  return spans_[it - maxEnd_.begin()];
}

std::optional<FoldedLinesIndex::Span> FoldedLinesIndex::hiding(int line) const {
  for (int i = lastBefore(line); i >= 0 && maxEnd_[i] >= line; --i)
    if (spans_[i].end >= line) return spans_[i];
  return std::nullopt;
}

}  // namespace tw::penwright
