/*
 * Drives TrafficCounters with a clock the tests move by hand and checks rates, totals, connection
 * records, change lists and closers. The fixture's tests open connections through its helper, add
 * bytes through the returned handles and compare the JSON or counts that come back. Reading rates
 * or changes starts a new interval, so the order of reads within a test is part of what it checks.
 * The last test stands apart and covers only the time text.
 */
#include <gtest/gtest.h>

#include "core_standin/traffic_counters.h"
#include "models/app/core_event.h"
#include "models/app/tracker_info.h"

using namespace standin;

namespace {

struct CountersFixture : ::testing::Test {
  // Declared before the counters, so it is initialised before they are built with a lambda that
  // reads it. Time stands still until a test adds to it.
  std::chrono::steady_clock::time_point now{};
  TrafficCounters counters{[this] { return now; }};
  int closed = 0;

  // The chains decide how the bytes are split: a connection through DIRECT counts only in the
  // overall figures, any other chain used here also in the proxied ones. The closer only counts
  // its runs and does not finish the connection.
  ConnectionHandle open(std::vector<std::string> chains) {
    ConnectionMeta meta;
    meta.type = "HTTP";
    meta.host = "example.com";
    meta.destinationIP = "93.184.216.34";
    meta.destinationPort = "80";
    meta.sourceIP = "127.0.0.1";
    meta.sourcePort = "50000";
    meta.chains = std::move(chains);
    meta.rule = "MATCH";
    return counters.open(meta, [this] { ++closed; });
  }
};

TEST_F(CountersFixture, RatesArePerSecondSinceThePreviousRead) {
  const auto direct = open({"DIRECT"});
  counters.addUpload(direct, 500);
  now += std::chrono::milliseconds(1000);
  EXPECT_EQ(counters.traffic(false), (nlohmann::ordered_json{{"up", 500}, {"down", 0}}));
  // No time has passed since the read above, so this also covers an interval of zero length.
  EXPECT_EQ(counters.traffic(false), (nlohmann::ordered_json{{"up", 0}, {"down", 0}}));

  // A late poll is averaged, an early one not inflated.
  counters.addDownload(direct, 4000);
  // 4000 bytes over 4 seconds read as 1000 per second.
  now += std::chrono::seconds(4);
  EXPECT_EQ(counters.traffic(false)["down"], 1000);
  counters.addDownload(direct, 300);
  // Scaling 300 bytes over 100 ms would give 3000; the expected 300 shows that an interval under a
  // second is not scaled up.
  now += std::chrono::milliseconds(100);
  EXPECT_EQ(counters.traffic(false)["down"], 300);

  // Whichever flag a read passes, it starts the next interval for both.
  const auto proxied = open({"HK-01", "Auto"});
  counters.addUpload(proxied, 70);
  counters.addUpload(direct, 30);
  // The 30 direct bytes are left out here, yet this read uses them up: the next one asks for
  // everything and gets 0.
  EXPECT_EQ(counters.traffic(true)["up"], 70);
  EXPECT_EQ(counters.traffic(false)["up"], 0);
}

TEST_F(CountersFixture, TotalsSplitProxiedTrafficAndSurviveTheConnection) {
  const auto direct = open({"DIRECT"});
  const auto proxied = open({"HK-01"});
  counters.addUpload(direct, 10);
  counters.addDownload(direct, 20);
  counters.addUpload(proxied, 1);
  counters.addDownload(proxied, 2);
  // Finishing takes the connection off the list, but its bytes stay in the totals: 10 + 1 up and
  // 20 + 2 down.
  counters.finish(direct);
  EXPECT_EQ(counters.totalTraffic(false), (nlohmann::ordered_json{{"up", 11}, {"down", 22}}));
  EXPECT_EQ(counters.totalTraffic(true), (nlohmann::ordered_json{{"up", 1}, {"down", 2}}));
  const auto listed = counters.connectionsJson();
  EXPECT_EQ(listed["uploadTotal"], 11);
  EXPECT_EQ(listed["downloadTotal"], 22);
  ASSERT_EQ(listed["connections"].size(), 1u);
  EXPECT_EQ(listed["connections"][0]["id"], proxied->id());

  // No rate was read before this, so the bytes above were still pending; the reset has to drop
  // them as well as the totals.
  counters.resetTraffic();
  EXPECT_EQ(counters.totalTraffic(false), (nlohmann::ordered_json{{"up", 0}, {"down", 0}}));
  EXPECT_EQ(counters.traffic(false), (nlohmann::ordered_json{{"up", 0}, {"down", 0}}));
  EXPECT_EQ(proxied->upload(), 1u);  // the connection keeps its own count
}

TEST_F(CountersFixture, RecordsReadAsTheClientsConnectionRecords) {
  const auto first = open({"DIRECT"});
  const auto second = open({"DIRECT"});
  counters.addUpload(second, 5);
  const auto records = tw::trackerInfosOf(counters.connectionsJson());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].id, first->id());  // opening order
  EXPECT_NE(records[0].id, records[1].id);
  EXPECT_EQ(records[1].upload, 5);
  EXPECT_EQ(records[1].metadata.host, "example.com");
  EXPECT_EQ(records[1].metadata.destinationIP, "93.184.216.34");
  EXPECT_EQ(records[1].title(), "example.com");
  const auto start =
      std::chrono::duration_cast<std::chrono::microseconds>(second->start().time_since_epoch())
          .count();
  // Compared in microseconds, so a start time cut to milliseconds on its way through the JSON
  // would fail.
  EXPECT_EQ(records[1].start.micros, start);
  EXPECT_EQ(first->id().size(), 36u);
  // In the text form of a UUID, index 14 is the version digit; 4 marks a random one.
  EXPECT_EQ(first->id()[14], '4');
}

TEST_F(CountersFixture, TrafficChangesListOnlyWhatMoved) {
  const auto a = open({"DIRECT"});
  const auto b = open({"DIRECT"});
  counters.addUpload(a, 1);
  counters.addDownload(b, 2);
  auto changes = tw::connectionTrafficsOf(counters.trafficChanges());
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], (tw::ConnectionTraffic{a->id(), 1, 0}));
  EXPECT_EQ(changes[1], (tw::ConnectionTraffic{b->id(), 0, 2}));
  EXPECT_TRUE(counters.trafficChanges().empty());
  // Changes carry running totals, not differences: 2 bytes before and 3 now are reported as 5.
  counters.addDownload(b, 3);
  changes = tw::connectionTrafficsOf(counters.trafficChanges());
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (tw::ConnectionTraffic{b->id(), 0, 5}));
}

TEST_F(CountersFixture, ClosersRunOnceAndOnlyForLiveConnections) {
  const auto a = open({"DIRECT"});
  const auto b = open({"DIRECT"});
  const auto c = open({"DIRECT"});
  EXPECT_TRUE(counters.closeConnection(a->id()));
  EXPECT_EQ(closed, 1);
  // Asked to close but not yet ended: still listed, not closed twice.
  EXPECT_TRUE(counters.closeConnection(a->id()));
  EXPECT_EQ(closed, 1);
  counters.finish(c);
  // A finished connection is no longer known by its id, so the call returns false and its closer
  // never runs.
  EXPECT_FALSE(counters.closeConnection(c->id()));
  EXPECT_EQ(counters.closeAll(), 1u);  // b; a's closer already ran
  EXPECT_EQ(closed, 2);
  // Running a closer does not end a connection: a and b count as active until finish is called for
  // each.
  EXPECT_EQ(counters.activeCount(), 2u);
  counters.finish(a);
  counters.finish(b);
  EXPECT_TRUE(counters.waitForActiveAtMost(0, std::chrono::milliseconds(0)));
}

TEST(IsoUtc, MicrosecondsAndZone) {
  // 1767225600 seconds is the start of 2026 in UTC; the remaining 123456 microseconds become the
  // fraction.
  const auto t =
      std::chrono::system_clock::time_point(std::chrono::microseconds(1767225600123456LL));
  EXPECT_EQ(isoUtc(t), "2026-01-01T00:00:00.123456Z");
}

}  // namespace
