/*
 * Turns successive snapshots of running byte totals into per-second speeds and a steady ranking.
 * rank samples each record against the state kept from the call before, sorts by speed bucket, and
 * then replaces that state with entries for the ids of this snapshot, so a connection that has
 * gone is forgotten. The order it returns breaks ties in the next call, so calls belong in time
 * order.
 */
#include "common/tracker_speed_ranker.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace tw {

int TrackerSpeedRanker::bucketOf(double smoothed) {
  // The negated test also sends NaN to bucket 0. For example 1 gives bucket 1, 1023 gives bucket
  // 10 and 1024 gives bucket 11.
  if (!(smoothed >= 1)) return 0;
  // ilogb is exact at powers of two, where floor(log(x) / log(2)) may land one below.
  return std::ilogb(smoothed) + 1;
}

SpeedSample TrackerSpeedRanker::sample(const TrackerInfo& r, const SpeedSample* p,
                                       int64_t nowMicros) {
  if (!p) return SpeedSample{r.upload, r.download, nowMicros, 0, 0, 0};
  const int64_t elapsed = nowMicros - p->time;
  // The stored sample keeps its old time as well, so the window goes on growing until a later call
  // passes the gap. A clock that stepped back also ends here, which keeps the divisor below
  // positive.
  if (elapsed < kMinSampleGapMicros) return *p;
  const double seconds = static_cast<double>(elapsed) / 1'000'000.0;
  const double up = static_cast<double>(std::max<int64_t>(0, r.upload - p->upload)) / seconds;
  const double down = static_cast<double>(std::max<int64_t>(0, r.download - p->download)) / seconds;
  // Moves half way to the new speed: from 0, a steady 1000 bytes a second gives 500, 750, 875.
  // Without traffic the value halves per sample, and the cut below 1 brings it to exactly 0.
  double smoothed = p->smoothed + (up + down - p->smoothed) * 0.5;
  if (smoothed < 1) smoothed = 0;
  return SpeedSample{r.upload,
                     r.download,
                     nowMicros,
                     static_cast<int64_t>(std::llround(up)),
                     static_cast<int64_t>(std::llround(down)),
                     smoothed};
}

const SpeedSample* TrackerSpeedRanker::sampleOf(const std::string& id) const {
  const auto it = samples_.find(id);
  return it == samples_.end() ? nullptr : &it->second;
}

std::vector<TrackerInfo> TrackerSpeedRanker::rank(const std::vector<TrackerInfo>& snapshot,
                                                  int64_t nowMicros) {
  const size_t n = snapshot.size();
  std::unordered_map<std::string, SpeedSample> samples;
  samples.reserve(n);
  // Everything the comparison reads is looked up once here, so sorting costs only the compares.
  struct Key {
    int bucket;
    size_t position;
    int64_t total;
    int64_t start;
    // Points into the snapshot, which outlives the sort.
    const std::string* id;
  };
  std::vector<Key> keys(n);
  // The speeds by the snapshot's index: the records are copied once, already in ranked order.
  std::vector<std::pair<int64_t, int64_t>> speeds(n);
  for (size_t i = 0; i < n; ++i) {
    const TrackerInfo& r = snapshot[i];
    const auto stored = samples_.find(r.id);
    const SpeedSample s =
        sample(r, stored == samples_.end() ? nullptr : &stored->second, nowMicros);
    samples.insert_or_assign(r.id, s);
    const int bucket = bucketOf(s.smoothed);
    size_t position = n;
    if (bucket > 0) {
      const auto at = positions_.find(r.id);
      if (at != positions_.end()) position = at->second;
    }
    keys[i] = Key{bucket, position, r.upload + r.download, r.start.micros, &r.id};
    speeds[i] = {s.uploadSpeed, s.downloadSpeed};
  }
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&keys](size_t x, size_t y) {
    const Key& a = keys[x];
    const Key& b = keys[y];
    if (a.bucket != b.bucket) return a.bucket > b.bucket;
    // Bucket 0 ignores earlier positions, so idle records go by larger total, then later start;
    // the id settles what is left.
    if (a.bucket > 0 && a.position != b.position) return a.position < b.position;
    if (a.total != b.total) return a.total > b.total;
    if (a.start != b.start) return a.start > b.start;
    return *a.id < *b.id;
  });
  std::vector<TrackerInfo> ranked;
  ranked.reserve(n);
  std::unordered_map<std::string, size_t> positions;
  positions.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    TrackerInfo& copy = ranked.emplace_back(snapshot[order[i]]);
    copy.uploadSpeed = speeds[order[i]].first;
    copy.downloadSpeed = speeds[order[i]].second;
    positions.insert_or_assign(copy.id, i);
  }
  // Stored last, because the first loop still reads the previous samples and positions.
  samples_ = std::move(samples);
  positions_ = std::move(positions);
  return ranked;
}

}  // namespace tw
