#include "ui/list/keyed_diff.h"

#include <algorithm>

namespace tw::ui::keyed {

Plan plan(std::vector<Shown> shown, const std::vector<std::string>& nextIn, bool settleFirst) {
  if (settleFirst) {
    std::erase_if(shown, [](const Shown& s) { return s.phase == Phase::leaving; });
    for (Shown& s : shown) s.phase = Phase::settled;
  }
  // Duplicates would give two rows one identity.
  std::vector<std::string> next;
  std::vector<int> nextIndex;
  std::unordered_set<std::string> nextKeys;
  next.reserve(nextIn.size());
  for (int i = 0; i < static_cast<int>(nextIn.size()); ++i) {
    if (!nextKeys.insert(nextIn[static_cast<size_t>(i)]).second) continue;
    next.push_back(nextIn[static_cast<size_t>(i)]);
    nextIndex.push_back(i);
  }
  std::unordered_map<std::string, Phase> displayed;
  for (const Shown& s : shown) displayed[s.key] = s.phase;

  Plan out;
  for (const std::string& k : next) out.added += displayed.count(k) ? 0 : 1;
  for (const Shown& s : shown) out.removed += nextKeys.count(s.key) ? 0 : 1;

  if (out.added + out.removed > kMaxAnimatedChanges) {
    out.animated = false;
    out.rows.reserve(next.size());
    for (size_t i = 0; i < next.size(); ++i)
      out.rows.push_back({next[i], Phase::settled, nextIndex[i]});
    return out;
  }

  std::unordered_map<std::string, std::vector<Step>> before;
  std::vector<Step> run;
  for (const Shown& s : shown) {
    if (!nextKeys.count(s.key)) {
      run.push_back({s.key, Phase::leaving, -1});
    } else if (!run.empty()) {
      before[s.key] = std::move(run);
      run.clear();
    }
  }
  out.rows.reserve(next.size() + out.removed);
  for (size_t i = 0; i < next.size(); ++i) {
    auto it = before.find(next[i]);
    if (it != before.end()) out.rows.insert(out.rows.end(), it->second.begin(), it->second.end());
    auto d = displayed.find(next[i]);
    const Phase phase = d == displayed.end() ? Phase::entering : d->second;
    out.rows.push_back({next[i], phase, nextIndex[i]});
  }
  out.rows.insert(out.rows.end(), run.begin(), run.end());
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
