/*
 * Maps lines to vertical positions and back, counting each line's height in rows and a hidden line
 * as zero. Changes go to rows_ and flags_; a single measured line also patches a current tree,
 * while bulk changes mark it dirty. Queries call syncHidden before ensureTree, because applying
 * hidden lines can make the tree dirty. Rows are turned into heights by rowHeight only in the
 * public queries.
 */
#include "penwright/view_line_layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tw::penwright {

namespace {
inline int lowbit(int i) { return i & -i; }
}  // namespace

void ViewLineLayout::reset(int lineCount) {
  lineCount_ = std::max(lineCount, 0);
  rows_.assign(lineCount_, estimate_);
  flags_.assign(lineCount_, 0);
  hiddenCount_ = 0;
  treeDirty_ = true;
  // The flags were just wiped, so the source's lines must be applied again even if its generation
  // is unchanged.
  hiddenStale_ = true;
}

void ViewLineLayout::invalidateAll() {
  for (int i = 0; i < lineCount_; ++i) {
    flags_[i] &= static_cast<std::uint8_t>(~kMeasured);
    rows_[i] = estimate_;
  }
  treeDirty_ = true;
}

bool ViewLineLayout::setRows(int line, int rows) {
  flags_[line] |= kMeasured;
  const double next = rows;
  if (next == rows_[line]) return false;
  const double delta = next - rows_[line];
  rows_[line] = next;
  // A hidden line adds nothing to the tree, and a dirty tree is rebuilt from rows_ anyway.
  if ((flags_[line] & kHidden) || treeDirty_) return true;
  add(line, delta);
  return true;
}

void ViewLineLayout::setEstimate(double rows) {
  if (rows <= 0 || rows == estimate_) return;
  estimate_ = rows;
  for (int i = 0; i < lineCount_; ++i)
    if (!(flags_[i] & kMeasured)) rows_[i] = rows;
  treeDirty_ = true;
}

void ViewLineLayout::setHiddenRanges(const std::vector<LineRange>& ranges) {
  if (hiddenCount_ == 0 && ranges.empty()) return;
  for (auto& f : flags_) f &= static_cast<std::uint8_t>(~kHidden);
  hiddenCount_ = 0;
  for (const auto& r : ranges) {
    const int end = std::min(r.end, lineCount_);
    for (int i = std::max(r.start, 0); i < end; ++i) {
      // Overlapping ranges count a line once: 2 to 5 and 4 to 6 hide four lines.
      if (flags_[i] & kHidden) continue;
      flags_[i] |= kHidden;
      ++hiddenCount_;
    }
  }
  treeDirty_ = true;
}

void ViewLineLayout::splice(int start, int removed, int inserted) {
  if (start < 0 || removed < 0 || inserted < 0 || start + removed > lineCount_)
    throw std::out_of_range("splice of lines " + std::to_string(start) + "+" +
                            std::to_string(removed) + " in " + std::to_string(lineCount_));
  for (int i = start; i < start + removed; ++i)
    if (flags_[i] & kHidden) --hiddenCount_;
  const int count = lineCount_ - removed + inserted;
  std::vector<double> rows(count);
  std::vector<std::uint8_t> flags(count);
  std::copy(rows_.begin(), rows_.begin() + start, rows.begin());
  std::copy(flags_.begin(), flags_.begin() + start, flags.begin());
  // Inserted lines take the estimate and zero flags, so they start visible and unmeasured.
  std::fill(rows.begin() + start, rows.begin() + start + inserted, estimate_);
  std::copy(rows_.begin() + start + removed, rows_.end(), rows.begin() + start + inserted);
  std::copy(flags_.begin() + start + removed, flags_.end(), flags.begin() + start + inserted);
  rows_ = std::move(rows);
  flags_ = std::move(flags);
  lineCount_ = count;
  treeDirty_ = true;
  hiddenStale_ = true;
}

void ViewLineLayout::setHiddenSource(const HiddenLinesSource* source) {
  hiddenSource_ = source;
  hiddenStale_ = true;
  // Without a source syncHidden returns early, so the old hidden flags have to be cleared here.
  if (!source) setHiddenRanges({});
}

void ViewLineLayout::syncHidden() {
  if (!hiddenSource_) return;
  const std::uint64_t generation = hiddenSource_->hiddenGeneration();
  if (!hiddenStale_ && generation == appliedGeneration_) return;
  hiddenStale_ = false;
  appliedGeneration_ = generation;
  setHiddenRanges(hiddenSource_->hiddenLines());
}

void ViewLineLayout::ensureTree() {
  if (!treeDirty_) return;
  std::vector<double> tree(lineCount_ + 1, 0.0);
  for (int i = 0; i < lineCount_; ++i)
    if (!(flags_[i] & kHidden)) tree[i + 1] += rows_[i];
  // Each node is complete when reached and passes its sum to its parent, which keeps the build
  // linear.
  for (int i = 1; i <= lineCount_; ++i) {
    const int j = i + lowbit(i);
    if (j <= lineCount_) tree[j] += tree[i];
  }
  tree_ = std::move(tree);
  treeDirty_ = false;
}

double ViewLineLayout::prefix(int k) {
  syncHidden();
  ensureTree();
  double sum = 0;
  for (; k > 0; k -= lowbit(k)) sum += tree_[k];
  return sum;
}

void ViewLineLayout::add(int line, double delta) {
  for (int i = line + 1; i <= lineCount_; i += lowbit(i)) tree_[i] += delta;
}

double ViewLineLayout::lineTop(int line) {
  return prefix(std::clamp(line, 0, lineCount_)) * rowHeight;
}

double ViewLineLayout::totalHeight() { return prefix(lineCount_) * rowHeight; }

int ViewLineLayout::lineAt(double y) { return lineAtRow(y / rowHeight); }

int ViewLineLayout::lineAtRow(double row) {
  if (lineCount_ == 0) return 0;
  syncHidden();
  ensureTree();
  const double total = prefix(lineCount_);
  if (row >= total)
    row = total - 0.5;
  else if (row < 0)
    row = 0;
  int step = 1;
  while (step * 2 <= lineCount_) step *= 2;
  int pos = 0;
  for (; step > 0; step /= 2) {
    if (pos + step <= lineCount_ && tree_[pos + step] <= row) {
      row -= tree_[pos + step];
      pos += step;
    }
  }
  return pos < lineCount_ ? pos : lineCount_ - 1;
}

int ViewLineLayout::nextVisible(int line) {
  syncHidden();
  const int l = std::clamp(line, 0, std::max(lineCount_ - 1, 0));
  // Half a row past the hidden line's top falls into the next visible line, or, when none follows,
  // is pulled back to the last visible one.
  if (lineCount_ > 0 && (flags_[l] & kHidden)) return lineAtRow(prefix(l) + 0.5);
  return l;
}

}  // namespace tw::penwright
