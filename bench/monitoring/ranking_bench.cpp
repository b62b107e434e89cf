// The connection ranker with 10,000 live connections against its floor in the same run: a
// std::sort of keys computed beforehand (what a ranking cannot beat), and the sorter's sort of a
// whole table against the same floor. Prints the median of each and the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "common/record_sorter.h"
#include "common/tracker_columns.h"
#include "common/tracker_speed_ranker.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kConnections = 10'000;
constexpr int kRounds = 31;

// Ids, order and start times are the same in every snapshot; only the totals move, in proportion
// to `second`. From one snapshot to the next a connection's download grows by exactly its rate,
// and at second 0 all totals are zero.
std::vector<tw::TrackerInfo> snapshot(int second) {
  std::vector<tw::TrackerInfo> out;
  out.reserve(kConnections);
  for (int i = 0; i < kConnections; ++i) {
    tw::TrackerInfo t;
    t.id = "conn-" + std::to_string(i);
    // Every tenth connection is idle; the others get a power of two from 1 to 2^23. So i = 10
    // gives 0, i = 25 gives 2 and i = 49 gives 2 again: many connections tie on speed.
    const int64_t rate = i % 10 == 0 ? 0 : (int64_t{1} << (i % 24));
    t.download = rate * second;
    t.upload = rate * second / 8;
    t.start = tw::Timestamp::ofMicros(int64_t{1'700'000'000'000'000} + i);
    t.metadata.process = "proc" + std::to_string(i % 7);
    t.metadata.host = "host" + std::to_string(i) + ".test";
    t.chains = {"DIRECT"};
    out.push_back(std::move(t));
  }
  return out;
}

// Sorts its own copy. `ms` must not be empty; with 31 rounds, index 15 is the exact middle.
double medianMs(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// What `f` holds in locals is destroyed before the second clock reading, so freeing a result
// counts towards its time.
template <class F>
double timeIt(F&& f) {
  const auto begin = Clock::now();
  f();
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

}  // namespace

int main() {
  std::vector<std::vector<tw::TrackerInfo>> snapshots;
  // One snapshot more than the rounds, all built ahead of the timing: index 0 is the starting
  // point for round 1.
  for (int s = 0; s <= kRounds; ++s) snapshots.push_back(snapshot(s));

  tw::TrackerSpeedRanker ranker;
  // Left untimed, so that each timed call has an earlier snapshot behind it.
  ranker.rank(snapshots[0], 0);
  std::vector<double> rankMs, floorMs, sortMs;
  for (int s = 1; s <= kRounds; ++s) {
    rankMs.push_back(timeIt([&] {
      // The time advances by 1'000'000 a round, in step with totals that grow by one rate.
      auto ranked = ranker.rank(snapshots[s], int64_t{s} * 1'000'000);
      if (ranked.size() != static_cast<size_t>(kConnections)) std::abort();
    }));
    // The floor: the same comparison over keys that are already there.
    using Key = std::tuple<int, size_t, int64_t, int64_t, const std::string*>;
    std::vector<Key> keys;
    keys.reserve(kConnections);
    for (size_t i = 0; i < snapshots[s].size(); ++i) {
      const auto& t = snapshots[s][i];
      // The index is unique, so it settles each tie on the first element: 5 and 29 both have 5
      // there, and 5 comes first. The id pointer stays valid because `snapshots` is no longer
      // changed.
      keys.emplace_back(static_cast<int>(i % 24), i, t.upload + t.download, t.start.micros, &t.id);
    }
    floorMs.push_back(timeIt([&] {
      std::vector<size_t> order(keys.size());
      std::iota(order.begin(), order.end(), size_t{0});
      std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const Key& a = keys[x];
        const Key& b = keys[y];
        if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) > std::get<0>(b);
        if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
        if (std::get<2>(a) != std::get<2>(b)) return std::get<2>(a) > std::get<2>(b);
        if (std::get<3>(a) != std::get<3>(b)) return std::get<3>(a) > std::get<3>(b);
        return *std::get<4>(a) < *std::get<4>(b);
      });
      std::vector<tw::TrackerInfo> copies;
      copies.reserve(order.size());
      for (size_t i : order) copies.push_back(snapshots[s][i]);
    }));
    auto records = std::make_shared<const std::vector<tw::TrackerInfo>>(snapshots[s]);
    const auto columns = tw::trackerSortColumns(tw::trackerInfoColumns(true, 1100, true, nullptr));
    // New in each round, so nothing a sorter might keep from an earlier sort shortens this one.
    tw::RecordSorter<tw::TrackerInfo> sorter;
    sortMs.push_back(timeIt([&] {
      auto sorted = sorter.sort(records, columns, tw::RecordSort{"target", false}, false);
      if (sorted->size() != static_cast<size_t>(kConnections)) std::abort();
    }));
  }
  // The printed ratios divide these medians; they are not medians of per-round ratios.
  const double rank = medianMs(rankMs), floor = medianMs(floorMs), sort = medianMs(sortMs);
  std::printf(
      "ranker, %d connections: median %.3f ms; floor (sort of ready keys + copy) %.3f ms; "
      "ratio %.2f\n",
      kConnections, rank, floor, rank / floor);
  std::printf("record sorter, target column, %d rows: median %.3f ms; ratio to the floor %.2f\n",
              kConnections, sort, sort / floor);
  return 0;
}
