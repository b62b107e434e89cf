#include "ui/list/keyed_diff.h"

#include <algorithm>

#include "ui/kit/key_index.h"

namespace tw::ui::keyed {

Plan plan(const std::vector<Shown>& shown, const std::vector<std::string>& nextIn,
          bool settleFirst) {
  // Rows that were leaving when the change came are gone, the others settled.
  auto dropped = [&](const Shown& s) { return settleFirst && s.phase == Phase::leaving; };
  // Duplicates would give two rows one identity: the first one counts.
  KeyIndex next(nextIn.size());
  std::vector<int> nextIndex;
  nextIndex.reserve(nextIn.size());
  for (int i = 0; i < static_cast<int>(nextIn.size()); ++i)
    if (next.insert(nextIn[static_cast<size_t>(i)], static_cast<int>(nextIndex.size())))
      nextIndex.push_back(i);
  KeyIndex displayed(shown.size());
  for (int i = 0; i < static_cast<int>(shown.size()); ++i)
    if (!dropped(shown[static_cast<size_t>(i)]))
      displayed.insert(shown[static_cast<size_t>(i)].key, i);

  Plan out;
  for (int i : nextIndex) out.added += displayed.contains(nextIn[static_cast<size_t>(i)]) ? 0 : 1;
  for (const Shown& s : shown) out.removed += !dropped(s) && !next.contains(s.key) ? 1 : 0;

  if (out.added + out.removed > kMaxAnimatedChanges) {
    out.animated = false;
    out.rows.reserve(nextIndex.size());
    for (int i : nextIndex)
      out.rows.push_back({nextIn[static_cast<size_t>(i)], Phase::settled, i,
                          displayed.find(nextIn[static_cast<size_t>(i)])});
    return out;
  }

  // Each run of removed rows, by the place in the new list of the row that followed it.
  std::vector<std::pair<int, std::vector<Step>>> before;
  std::vector<Step> run;
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    const Shown& s = shown[static_cast<size_t>(i)];
    if (dropped(s)) continue;
    const int at = next.find(s.key);
    if (at < 0) {
      run.push_back({s.key, Phase::leaving, -1, i});
    } else if (!run.empty()) {
      before.emplace_back(at, std::move(run));
      run.clear();
    }
  }
  std::sort(before.begin(), before.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  out.rows.reserve(nextIndex.size() + static_cast<size_t>(out.removed));
  auto leaving = before.begin();
  for (int k = 0; k < static_cast<int>(nextIndex.size()); ++k) {
    if (leaving != before.end() && leaving->first == k) {
      for (Step& s : leaving->second) out.rows.push_back(std::move(s));
      ++leaving;
    }
    const std::string& key = nextIn[static_cast<size_t>(nextIndex[static_cast<size_t>(k)])];
    const int was = displayed.find(key);
    const Phase phase = was < 0       ? Phase::entering
                        : settleFirst ? Phase::settled
                                      : shown[static_cast<size_t>(was)].phase;
    out.rows.push_back({key, phase, nextIndex[static_cast<size_t>(k)], was});
  }
  for (Step& s : run) out.rows.push_back(std::move(s));
  return out;
}

std::vector<ItemPosition> place(const std::vector<std::string>& keys,
                                const std::unordered_set<std::string>& leaving, int trailing) {
  int live = 0;
  for (const auto& k : keys) live += leaving.count(k) ? 0 : 1;
  std::vector<ItemPosition> out;
  out.reserve(keys.size());
  int k = 0;
  for (const auto& key : keys) {
    if (leaving.count(key)) {
      out.push_back(ItemPosition::none);
      continue;
    }
    out.push_back(ItemPositionProvider::positionOf(k++, live + std::max(trailing, 0)));
  }
  return out;
}

}  // namespace tw::ui::keyed
