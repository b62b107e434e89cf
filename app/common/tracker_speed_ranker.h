// TrackerSpeedRanker: the order of live connections by smoothed speed, from two snapshots of the
// core's running byte totals; connections of one speed bucket keep the order last shown.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "models/app/tracker_info.h"

namespace tw {

struct SpeedSample {
  int64_t upload = 0;
  int64_t download = 0;
  int64_t time = 0;  // microseconds since the epoch
  int64_t uploadSpeed = 0;
  int64_t downloadSpeed = 0;
  double smoothed = 0;  // upload plus download, bytes per second
  bool operator==(const SpeedSample&) const = default;
};

class TrackerSpeedRanker {
 public:
  // Samples closer than this to the last one keep it, so a refresh right after a poll does not
  // turn a short window into a spike.
  static constexpr int64_t kMinSampleGapMicros = 500'000;

  // Copies of every record with their speeds filled in, in ranked order. `nowMicros` is when the
  // snapshot arrived.
  std::vector<TrackerInfo> rank(const std::vector<TrackerInfo>& snapshot, int64_t nowMicros);

  // 0 below 1 byte a second; else floor(log2(smoothed)) + 1.
  static int bucketOf(double smoothed);
  // The sample of a record given the stored one (none: first seen).
  static SpeedSample sample(const TrackerInfo& record, const SpeedSample* previous,
                            int64_t nowMicros);

  const SpeedSample* sampleOf(const std::string& id) const;
  const std::unordered_map<std::string, SpeedSample>& samples() const { return samples_; }
  const std::unordered_map<std::string, size_t>& positions() const { return positions_; }

 private:
  std::unordered_map<std::string, SpeedSample> samples_;
  std::unordered_map<std::string, size_t> positions_;
};

}  // namespace tw
