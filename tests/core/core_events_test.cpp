// Core events: decoding pushed callbacks and dispatching each kind to the listeners.

#include <gtest/gtest.h>

#include "base/common_print.h"
#include "core/core_event_manager.h"
#include "platform/async/virtual_scheduler.h"

namespace tw::core {
namespace {

// Decodes pushed JSON into core events and sends them through a CoreEventManager to recording
// listeners. sendEvent only queues; the listeners are called when the virtual scheduler runs. The
// fixture's send() does both for one event, while the batching tests queue many events before they
// run the scheduler once. The manager is given plain pointers to listeners on the stack, so a test
// removes them before they go out of scope. Lines printed about bad data end up in the fixture's
// logs.
struct Recorder : CoreEventListener {
  std::vector<std::string> calls;
  RequestTraffic traffic;
  // Starts as true, so finding false later proves that onGeoUpdate was called and passed false.
  bool skipped = true;
  // Lets a test change the list of listeners in the middle of a dispatch.
  std::function<void()> onCrashHook;
  void onLog(const Log& log) override { calls.push_back("log:" + log.payload); }
  void onRequestTraffic(const RequestTraffic& t) override {
    traffic = t;
    calls.push_back("traffic");
  }
  void onGeoUpdate(const std::string&, bool, bool s, const std::optional<std::string>&) override {
    skipped = s;
    calls.push_back("geo");
  }
  void onCrash(const std::string& m) override {
    calls.push_back("crash:" + m);
    if (onCrashHook) onCrashHook();
  }
};

class CoreEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    commonPrint().setPrinter([this](const std::string& l) { logs.push_back(l); });
  }
  void TearDown() override { commonPrint().setPrinter({}); }
  void send(const char* type, Json data) {
    // The type must name a known kind, because the lookup result is dereferenced directly.
    manager.sendEvent(CoreEvent{*Enum<CoreEventType>::fromName(type), std::move(data)});
    scheduler.runUntilIdle();
  }
  // Declared before the manager and so destroyed after it.
  async::VirtualScheduler scheduler;
  CoreEventManager manager;
  std::vector<std::string> logs;
};

TEST_F(CoreEventsTest, ArgumentsDecodeToEventsInOrder) {
  EXPECT_EQ(coreEventsOf(Json::parse(R"({"type":"crash","data":"x"})")).size(), 1u);
  // The plain string "t" in the list is passed over without a log line.
  EXPECT_EQ(
      coreEventsOf(Json::parse(R"(["t",{"type":"log","data":{}},{"type":"crash","data":"x"}])"))
          .size(),
      2u);
  const auto events =
      coreEventsOf(Json::parse(R"([{"type":"log"},{"type":"foo"},{"type":"crash","data":"y"}])"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, CoreEventType::crash);
  // Only the unknown type "foo" is logged, and the events around it survive. The log event without
  // data still decodes.
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("[APP] Unable to parse Core event: ", 0), 0u);
  EXPECT_TRUE(coreEventsOf(Json()).empty());
}

TEST_F(CoreEventsTest, DataIsDecodedPerKind) {
  Recorder recorder;
  manager.addListener(&recorder);
  send("log", "just text");
  // Text decodes as an event, but a log needs an object as data, so it fails at dispatch: no
  // listener call, one line printed.
  EXPECT_TRUE(recorder.calls.empty());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("[APP] Unable to dispatch Core event log: ", 0), 0u);

  send("requestTraffic",
       Json::parse(R"([{"id":"a","upload":1.9,"download":2},{"id":"a","upload":3,"download":4}])"));
  // The pair is download, then upload. Of two entries with the same id the later one holds, here 4
  // and 3.
  EXPECT_EQ(recorder.traffic.at("a"), (std::pair<std::int64_t, std::int64_t>{4, 3}));
  send("requestTraffic", Json::parse(R"([{"id":"b","upload":1.9,"download":2}])"));
  // Fractions are cut off, not rounded: 1.9 becomes 1.
  EXPECT_EQ(recorder.traffic.at("b"), (std::pair<std::int64_t, std::int64_t>{2, 1}));
  send("geoUpdate", Json::parse(R"({"type":"GeoIP","updating":true})"));
  // The data has no skip flag, and that reads as false.
  EXPECT_FALSE(recorder.skipped);
  send("log", Json::parse(R"({"Payload":"hello"})"));
  EXPECT_EQ(recorder.calls.back(), "log:hello");
  manager.removeListener(&recorder);
}

TEST_F(CoreEventsTest, ListenersSeeEventsFromTheirRegistrationOn) {
  Recorder early;
  Recorder late;
  send("crash", "lost");  // nobody listens: gone for good
  manager.addListener(&early);
  manager.addListener(&late);
  // Runs during the dispatch of "one": late still gets that event but not "two".
  early.onCrashHook = [&] { manager.removeListener(&late); };
  send("crash", "one");
  send("crash", "two");
  EXPECT_EQ(early.calls, (std::vector<std::string>{"crash:one", "crash:two"}));
  EXPECT_EQ(late.calls,
            (std::vector<std::string>{"crash:one"}));  // removed during the first dispatch
  manager.removeListener(&early);
}

// A listener that takes batches, as the core manager does.
struct BatchRecorder : CoreEventListener {
  std::vector<std::string> calls;
  std::vector<std::size_t> logBatches;
  std::vector<Log> logs;
  RequestTraffic traffic;
  // Takes whole batches. Recorder overrides only onLog and gets the same lines one by one.
  void onLogs(const std::vector<Log>& batch) override {
    logBatches.push_back(batch.size());
    logs.insert(logs.end(), batch.begin(), batch.end());
    calls.push_back("logs:" + std::to_string(batch.size()));
  }
  void onRequestTraffic(const RequestTraffic& t) override {
    traffic = t;
    calls.push_back("traffic");
  }
  void onCrash(const std::string& m) override { calls.push_back("crash:" + m); }
};

Json logData(int n) { return Json{{"LogLevel", "info"}, {"Payload", std::to_string(n)}}; }

// 100,000 log lines sent before the event loop turns: one batch, the newest kMaxBatchEvents
// lines in order, and the backlog is one entry however long the flood.
TEST_F(CoreEventsTest, AFloodOfLogsIsOneBoundedBatch) {
  BatchRecorder recorder;
  manager.addListener(&recorder);
  constexpr int kFlood = 100000;
  for (int n = 0; n < kFlood; ++n) {
    // Goes to the manager directly, since send() would run the scheduler after each line and no
    // backlog could form.
    manager.sendEvent(CoreEvent{CoreEventType::log, logData(n)});
    ASSERT_LE(manager.pendingEntries(), 1u);
  }
  scheduler.runUntilIdle();
  // The braces build a list of one element, so this expects a single batch of the maximum size.
  ASSERT_EQ(recorder.logBatches, std::vector<std::size_t>{CoreEventManager::kMaxBatchEvents});
  // Lines are numbered 0 to 99,999. When the newest N are kept, the first of them is 100,000 - N;
  // the oldest are the ones dropped.
  EXPECT_EQ(recorder.logs.front().payload,
            std::to_string(kFlood - static_cast<int>(CoreEventManager::kMaxBatchEvents)));
  EXPECT_EQ(recorder.logs.back().payload, std::to_string(kFlood - 1));
  EXPECT_EQ(manager.pendingEntries(), 0u);
  manager.removeListener(&recorder);
}

// Runs of one kind coalesce; other kinds keep their place between them, and connection totals
// merge to the newest of each connection.
TEST_F(CoreEventsTest, RunsCoalesceInOrderAndTrafficMergesToTheNewestTotals) {
  BatchRecorder batches;
  Recorder single;  // takes one event at a time: the batches arrive line by line
  manager.addListener(&batches);
  manager.addListener(&single);
  manager.sendEvent(CoreEvent{CoreEventType::log, logData(1)});
  manager.sendEvent(CoreEvent{CoreEventType::log, logData(2)});
  manager.sendEvent(CoreEvent{CoreEventType::crash, "lost"});
  manager.sendEvent(CoreEvent{CoreEventType::log, "not an object"});  // skipped, logged once
  manager.sendEvent(CoreEvent{CoreEventType::log, logData(3)});
  manager.sendEvent(
      CoreEvent{CoreEventType::requestTraffic, Json::parse(R"([{"id":"a","download":1,"upload":1},
                                              {"id":"b","download":5,"upload":5}])")});
  manager.sendEvent(CoreEvent{CoreEventType::requestTraffic,
                              Json::parse(R"([{"id":"a","download":9,"upload":7}])")});
  scheduler.runUntilIdle();
  // The crash splits the logs into two runs. The second run held two entries, but the text that is
  // no object is skipped, which leaves "logs:1".
  EXPECT_EQ(batches.calls, (std::vector<std::string>{"logs:2", "crash:lost", "logs:1", "traffic"}));
  EXPECT_EQ(single.calls,
            (std::vector<std::string>{"log:1", "log:2", "crash:lost", "log:3", "traffic"}));
  // The second push replaces a's totals and does not add to them; b is missing from it and keeps 5
  // and 5.
  EXPECT_EQ(batches.traffic, (RequestTraffic{{"a", {9, 7}}, {"b", {5, 5}}}));
  // Two listeners, yet the bad entry is reported once.
  EXPECT_EQ(logs.size(), 1u);
  manager.removeListener(&single);
  manager.removeListener(&batches);
}

}  // namespace
}  // namespace tw::core
