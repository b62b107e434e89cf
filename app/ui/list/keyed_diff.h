// Keyed diff: how a displayed list of keyed rows becomes the next list when removed rows stay in
// place while they animate out: the order of entering, staying and leaving rows after a change.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/layout/item_position.h"

namespace tw::ui::keyed {

// More added plus removed keys than this in one change replace the list without animation.
inline constexpr int kMaxAnimatedChanges = 50;

enum class Phase { settled, entering, leaving };

struct Shown {
  std::string key;
  Phase phase = Phase::settled;
  bool operator==(const Shown&) const = default;
};

struct Step {
  std::string key;
  Phase phase = Phase::settled;
  int next = -1;  // index into the new keys; -1 for a leaving row
  int was = -1;   // index into the shown rows; -1 for an entering row
  bool operator==(const Step&) const = default;
};

struct Plan {
  std::vector<Step> rows;
  bool animated = true;  // false: a wholesale replacement, every row settled
  int added = 0;
  int removed = 0;
};

// Rows that were leaving when a change arrives are dropped first (`settleFirst`: the running
// transition stops and settles). Removed rows stay just above the row that followed them before
// the change and move with it; removed rows at the end stay at the end. Duplicate new keys
// keep their first occurrence only.
Plan plan(const std::vector<Shown>& shown, const std::vector<std::string>& next, bool settleFirst);

// One new key that counts, in the new order: its index among the new items and the shown row
// it continues (-1: none).
struct Match {
  int next = -1;
  int was = -1;
};

// A step of a plan without its key.
struct Placed {
  Phase phase = Phase::settled;
  int next = -1;
  int was = -1;
};

struct MatchedPlan {
  std::vector<Placed> rows;
  bool animated = true;
  int added = 0;
  int removed = 0;
};

// The same plan for lists matched already, without keys: long lists change every second, so a
// step is kept small. `matches` holds the new keys without duplicates; none continues a dropped
// row, and each shown row is continued at most once.
MatchedPlan plan(const std::vector<Phase>& shown, const std::vector<Match>& matches,
                 bool settleFirst);

// The rows of `previous` that are gone from `next`, kept where they were: each run of them is
// placed just before the surviving row that followed it, a run at the end trails.
template <class T, class KeyOf>
std::vector<T> keepLeaving(const std::vector<T>& next, const std::vector<T>& previous,
                           KeyOf keyOf) {
  std::unordered_set<std::string> nextKeys;
  for (const T& t : next) nextKeys.insert(std::string(keyOf(t)));
  std::unordered_map<std::string, std::vector<T>> before;
  std::vector<T> run;
  for (const T& t : previous) {
    std::string key(keyOf(t));
    if (!nextKeys.count(key)) {
      run.push_back(t);
    } else if (!run.empty()) {
      before[key] = std::move(run);
      run.clear();
    }
  }
  std::vector<T> out;
  out.reserve(next.size() + before.size() + run.size());
  for (const T& t : next) {
    auto it = before.find(std::string(keyOf(t)));
    if (it != before.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    out.push_back(t);
  }
  out.insert(out.end(), run.begin(), run.end());
  return out;
}

// Group positions of the live rows (leaving ones keep theirs); `trailing` rows follow the live
// ones. Returns one position per key of `keys`, none for leaving keys.
std::vector<ItemPosition> place(const std::vector<std::string>& keys,
                                const std::unordered_set<std::string>& leaving, int trailing = 0);

}  // namespace tw::ui::keyed
