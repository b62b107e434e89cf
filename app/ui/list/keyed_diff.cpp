/*
 * Merges the shown rows with the next list so that removed rows can stay in place while they
 * animate out. The keyed plan resolves strings to index pairs, hands them to the index-only plan,
 * and puts the keys back on the result. place then numbers only the rows that are not leaving.
 */
#include "ui/list/keyed_diff.h"

#include <algorithm>

#include "ui/kit/key_index.h"

namespace tw::ui::keyed {

Plan plan(const std::vector<Shown>& shown, const std::vector<std::string>& nextIn,
          bool settleFirst) {
  std::vector<Phase> phases;
  phases.reserve(shown.size());
  for (const Shown& s : shown) phases.push_back(s.phase);
  // With settleFirst, leaving rows are kept out of the index, so a key that returns finds no match
  // and enters as a new row.
  KeyIndex displayed(shown.size());
  for (int i = 0; i < static_cast<int>(shown.size()); ++i)
    if (!(settleFirst && shown[static_cast<size_t>(i)].phase == Phase::leaving))
      displayed.insert(shown[static_cast<size_t>(i)].key, i);
  // Duplicates would give two rows one identity: the first one counts.
  KeyIndex seen(nextIn.size());
  std::vector<Match> matches;
  matches.reserve(nextIn.size());
  for (int i = 0; i < static_cast<int>(nextIn.size()); ++i)
    if (seen.insert(nextIn[static_cast<size_t>(i)], i))
      matches.push_back({i, displayed.find(nextIn[static_cast<size_t>(i)])});
  const MatchedPlan matched = plan(phases, matches, settleFirst);
  Plan out;
  out.animated = matched.animated;
  out.added = matched.added;
  out.removed = matched.removed;
  out.rows.reserve(matched.rows.size());
  for (const Placed& p : matched.rows)
    out.rows.push_back(
        {p.next >= 0 ? nextIn[static_cast<size_t>(p.next)] : shown[static_cast<size_t>(p.was)].key,
         p.phase, p.next, p.was});
  return out;
}

MatchedPlan plan(const std::vector<Phase>& shown, const std::vector<Match>& matches,
                 bool settleFirst) {
  // Rows that were leaving when the change came are gone, the others settled.
  auto dropped = [&](int i) {
    return settleFirst && shown[static_cast<size_t>(i)] == Phase::leaving;
  };
  const int count = static_cast<int>(shown.size());
  // For each shown row that stays, its place among the matches; -1 for the ones that go.
  std::vector<int> placeOf(static_cast<size_t>(count), -1);
  MatchedPlan out;
  for (int k = 0; k < static_cast<int>(matches.size()); ++k) {
    const int was = matches[static_cast<size_t>(k)].was;
    if (was < 0)
      ++out.added;
    else
      placeOf[static_cast<size_t>(was)] = k;
  }
  // A dropped row is not counted as removed, because the change that removed it came earlier.
  for (int i = 0; i < count; ++i)
    out.removed += !dropped(i) && placeOf[static_cast<size_t>(i)] < 0 ? 1 : 0;

  // Added and removed count together: 30 added and 21 removed make 51 and replace the list, with
  // both counts still reported.
  if (out.added + out.removed > kMaxAnimatedChanges) {
    out.animated = false;
    out.rows.reserve(matches.size());
    for (const Match& m : matches) out.rows.push_back({Phase::settled, m.next, m.was});
    return out;
  }

  // Each run of removed rows, by the place in the new list of the row that followed it.
  std::vector<std::pair<int, std::vector<Placed>>> before;
  std::vector<Placed> run;
  for (int i = 0; i < count; ++i) {
    if (dropped(i)) continue;
    const int at = placeOf[static_cast<size_t>(i)];
    if (at < 0) {
      run.push_back({Phase::leaving, -1, i});
    } else if (!run.empty()) {
      // The moved-from vector has no guaranteed content, so it is cleared before the next run is
      // gathered.
      before.emplace_back(at, std::move(run));
      run.clear();
    }
  }
  // Runs were gathered in the old order, but surviving rows may have been reordered; sorting by
  // new place lets one cursor serve the loop below. Shown A B C D with next D A gives B C D A,
  // since B and C travel with D.
  std::sort(before.begin(), before.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  out.rows.reserve(matches.size() + static_cast<size_t>(out.removed));
  auto leaving = before.begin();
  for (int k = 0; k < static_cast<int>(matches.size()); ++k) {
    if (leaving != before.end() && leaving->first == k) {
      out.rows.insert(out.rows.end(), leaving->second.begin(), leaving->second.end());
      ++leaving;
    }
    const Match& m = matches[static_cast<size_t>(k)];
    out.rows.push_back({m.was < 0     ? Phase::entering
                        : settleFirst ? Phase::settled
                                      : shown[static_cast<size_t>(m.was)],
                        m.next, m.was});
  }
  // What is left in run had no surviving row after it, so it goes to the end.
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
    // k advances for live rows only. Keys a, b, c with b leaving and trailing 1 ask for places 0
    // and 1 out of 3. A negative trailing counts as 0.
    out.push_back(ItemPositionProvider::positionOf(k++, live + std::max(trailing, 0)));
  }
  return out;
}

}  // namespace tw::ui::keyed
