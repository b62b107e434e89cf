// Connection speed ranking: samples, the half-second guard, smoothing and decay, buckets, sticky
// places within a bucket, and the tie-breaks of idle connections.
#include "common/tracker_speed_ranker.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

constexpr int64_t kSecond = 1'000'000;

TrackerInfo conn(std::string id, int64_t up, int64_t down, int64_t startSeconds = 0) {
  TrackerInfo t;
  t.id = std::move(id);
  t.upload = up;
  t.download = down;
  t.start = Timestamp::ofMicros(startSeconds * kSecond);
  return t;
}

std::vector<std::string> ids(const std::vector<TrackerInfo>& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(t.id);
  return out;
}

TEST(TrackerSpeedRanker, Buckets) {
  const std::vector<std::pair<double, int>> cases = {
      {0, 0}, {0.99, 0},  {1, 1},     {1.5, 1},   {2, 2},     {3, 2},        {3.999, 2},
      {4, 3}, {1023, 10}, {1024, 11}, {1025, 11}, {2048, 12}, {1 << 20, 21}, {1e12, 40}};
  for (const auto& [smoothed, bucket] : cases)
    EXPECT_EQ(TrackerSpeedRanker::bucketOf(smoothed), bucket) << smoothed;
}

TEST(TrackerSpeedRanker, SamplesAndSmoothing) {
  struct Case {
    const char* what;
    SpeedSample previous;
    bool hasPrevious;
    TrackerInfo record;
    int64_t now;
    SpeedSample expected;
  };
  const SpeedSample p{1000, 2000, 0, 7, 9, 400};
  const std::vector<Case> cases = {
      {"first sight",
       {},
       false,
       conn("a", 500, 900),
       3 * kSecond,
       {500, 900, 3 * kSecond, 0, 0, 0}},
      {"under 500 ms keeps the sample", p, true, conn("a", 9000, 9000), 499'999, p},
      {"at 500 ms a real sample",
       p,
       true,
       conn("a", 1500, 2000),
       500'000,
       {1500, 2000, 500'000, 1000, 0, 400 + (1000 - 400) * 0.5}},
      {"one second, both ways",
       p,
       true,
       conn("a", 2000, 5000),
       kSecond,
       {2000, 5000, kSecond, 1000, 3000, 400 + (4000 - 400) * 0.5}},
      {"a total that went down counts 0",
       p,
       true,
       conn("a", 10, 2000),
       kSecond,
       {10, 2000, kSecond, 0, 0, 200}},
      {"halves round away from zero",
       SpeedSample{0, 0, 0, 0, 0, 0},
       true,
       conn("a", 3, 1),
       2 * kSecond,
       {3, 1, 2 * kSecond, 2, 1, 1}},
      {"below 1 becomes 0",
       SpeedSample{0, 0, 0, 0, 0, 1.5},
       true,
       conn("a", 0, 0),
       kSecond,
       {0, 0, kSecond, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const SpeedSample s =
        TrackerSpeedRanker::sample(c.record, c.hasPrevious ? &c.previous : nullptr, c.now);
    EXPECT_EQ(s, c.expected) << c.what;
  }
}

TEST(TrackerSpeedRanker, FirstSightThenRealSpeedsThenDecay) {
  TrackerSpeedRanker ranker;
  auto first = ranker.rank({conn("a", 0, 0)}, 0);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].uploadSpeed, 0);
  EXPECT_EQ(first[0].downloadSpeed, 0);
  EXPECT_EQ(TrackerSpeedRanker::bucketOf(ranker.sampleOf("a")->smoothed), 0);

  auto second = ranker.rank({conn("a", 1024, 3072)}, kSecond);
  EXPECT_EQ(second[0].uploadSpeed, 1024);
  EXPECT_EQ(second[0].downloadSpeed, 3072);
  EXPECT_DOUBLE_EQ(ranker.sampleOf("a")->smoothed, 2048);  // half the measured 4096

  // Traffic stops: the smoothed speed halves per sample until it is below 1, then 0.
  double expected = 2048;
  for (int i = 2; i < 20; ++i) {
    ranker.rank({conn("a", 1024, 3072)}, i * kSecond);
    expected *= 0.5;
    if (expected < 1) expected = 0;
    EXPECT_DOUBLE_EQ(ranker.sampleOf("a")->smoothed, expected) << i;
  }
  EXPECT_EQ(ranker.sampleOf("a")->smoothed, 0);
}

// Feeds each connection so that its smoothed speed lands at `speed` (from a first sight at 0
// with equal totals, one second later: smoothed = measured / 2).
std::vector<TrackerInfo> warm(TrackerSpeedRanker& ranker,
                              const std::vector<std::pair<std::string, int64_t>>& speeds) {
  std::vector<TrackerInfo> start, next;
  for (const auto& [id, speed] : speeds) {
    start.push_back(conn(id, 0, 0));
    next.push_back(conn(id, 0, speed * 2));
  }
  ranker.rank(start, 0);
  return ranker.rank(next, kSecond);
}

TEST(TrackerSpeedRanker, OrderByBucketThenPlaceThenTies) {
  TrackerSpeedRanker ranker;
  // Buckets a 11 (1024), b 11 (1500), c 3 (5), d and e 0. The first sight placed them a..e,
  // so "b" stays behind "a" in their bucket although it is faster.
  auto ranked = warm(ranker, {{"d", 0}, {"c", 5}, {"a", 1024}, {"b", 1500}, {"e", 0}});
  EXPECT_EQ(ids(ranked), (std::vector<std::string>{"a", "b", "c", "d", "e"}));

  // Speeds change within bucket 11: the places hold.
  std::vector<TrackerInfo> snap = {conn("a", 0, 2048 + 1024), conn("b", 0, 3000 + 2000),
                                   conn("c", 0, 10), conn("d", 0, 0), conn("e", 0, 0)};
  ranked = ranker.rank(snap, 2 * kSecond);
  EXPECT_EQ(TrackerSpeedRanker::bucketOf(ranker.sampleOf("a")->smoothed), 11);
  EXPECT_EQ(TrackerSpeedRanker::bucketOf(ranker.sampleOf("b")->smoothed), 11);
  EXPECT_EQ(ids(ranked), (std::vector<std::string>{"a", "b", "c", "d", "e"}));

  // "c" crosses powers of two and moves ahead of both.
  snap[2] = conn("c", 0, 10 + 200'000);
  ranked = ranker.rank(snap, 3 * kSecond);
  EXPECT_EQ(ids(ranked), (std::vector<std::string>{"c", "a", "b", "d", "e"}));
}

TEST(TrackerSpeedRanker, ANewlyActiveOneFollowsThoseAlreadyInItsBucket) {
  TrackerSpeedRanker ranker;
  ranker.rank({conn("b", 0, 0), conn("a", 0, 0)}, 0);
  // "a" gets busy (bucket 10), "b" stays idle behind it.
  auto ranked = ranker.rank({conn("b", 0, 0), conn("a", 0, 1200)}, kSecond);
  EXPECT_EQ(ids(ranked), (std::vector<std::string>{"a", "b"}));
  // "b" wakes up faster than "a" yet in the same bucket: it joins behind.
  ranked = ranker.rank({conn("b", 0, 1900), conn("a", 0, 1200 + 1200)}, 2 * kSecond);
  EXPECT_EQ(TrackerSpeedRanker::bucketOf(ranker.sampleOf("a")->smoothed), 10);
  EXPECT_EQ(TrackerSpeedRanker::bucketOf(ranker.sampleOf("b")->smoothed), 10);
  EXPECT_EQ(ids(ranked), (std::vector<std::string>{"a", "b"}));
}

TEST(TrackerSpeedRanker, IdleConnectionsIgnorePlaces) {
  TrackerSpeedRanker ranker;
  // All idle: total traffic, then newest start, then id.
  auto ranked = ranker.rank({conn("z", 5, 5, 10), conn("y", 0, 10, 20), conn("x", 0, 0, 5),
                             conn("w", 0, 0, 5), conn("v", 100, 0, 1)},
                            0);
  EXPECT_EQ(ids(ranked), (std::vector<std::string>{"v", "y", "z", "w", "x"}));
  // Reversed input with the same totals: the same order, previous places play no part.
  ranked = ranker.rank({conn("v", 100, 0, 1), conn("w", 0, 0, 5), conn("x", 0, 0, 5),
                        conn("y", 0, 10, 20), conn("z", 5, 5, 10)},
                       10 * kSecond);
  EXPECT_EQ(ids(ranked), (std::vector<std::string>{"v", "y", "z", "w", "x"}));
}

TEST(TrackerSpeedRanker, RefreshWithinHalfASecondChangesNothing) {
  TrackerSpeedRanker ranker;
  warm(ranker, {{"a", 300}, {"b", 40}});
  const auto before = ranker.samples();
  auto ranked = ranker.rank({conn("a", 0, 999'999), conn("b", 0, 999'999)}, kSecond + 400'000);
  EXPECT_EQ(ranker.samples(), before);
  EXPECT_EQ(ids(ranked), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ranked[0].downloadSpeed, 600);
}

TEST(TrackerSpeedRanker, InputIsLeftAloneAndMissingOnesForgotten) {
  TrackerSpeedRanker ranker;
  const std::vector<TrackerInfo> snap = {conn("a", 1, 1), conn("b", 2, 2)};
  ranker.rank(snap, 0);
  EXPECT_FALSE(snap[0].uploadSpeed.has_value());
  ranker.rank({conn("b", 2, 2)}, kSecond);
  EXPECT_EQ(ranker.sampleOf("a"), nullptr);
  EXPECT_EQ(ranker.positions().count("a"), 0u);
  EXPECT_TRUE(ranker.rank({}, 2 * kSecond).empty());
  EXPECT_TRUE(ranker.samples().empty());
  EXPECT_TRUE(ranker.positions().empty());
}

}  // namespace
}  // namespace tw
