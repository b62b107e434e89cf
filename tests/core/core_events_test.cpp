// Core events: decoding pushed callbacks and dispatching each kind to the listeners.

#include <gtest/gtest.h>

#include "common/base/common_print.h"
#include "core/core_event_manager.h"
#include "platform/async/virtual_scheduler.h"

namespace tw::core {
namespace {

struct Recorder : CoreEventListener {
  std::vector<std::string> calls;
  RequestTraffic traffic;
  bool skipped = true;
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
    manager.sendEvent(CoreEvent{*Enum<CoreEventType>::fromName(type), std::move(data)});
    scheduler.runUntilIdle();
  }
  async::VirtualScheduler scheduler;
  CoreEventManager manager;
  std::vector<std::string> logs;
};

TEST_F(CoreEventsTest, ArgumentsDecodeToEventsInOrder) {
  EXPECT_EQ(coreEventsOf(Json::parse(R"({"type":"crash","data":"x"})")).size(), 1u);
  EXPECT_EQ(
      coreEventsOf(Json::parse(R"(["t",{"type":"log","data":{}},{"type":"crash","data":"x"}])"))
          .size(),
      2u);
  const auto events =
      coreEventsOf(Json::parse(R"([{"type":"log"},{"type":"foo"},{"type":"crash","data":"y"}])"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, CoreEventType::crash);
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("[APP] Unable to parse Core event: ", 0), 0u);
  EXPECT_TRUE(coreEventsOf(Json()).empty());
}

TEST_F(CoreEventsTest, DataIsDecodedPerKind) {
  Recorder recorder;
  manager.addListener(&recorder);
  send("log", "just text");
  EXPECT_TRUE(recorder.calls.empty());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("[APP] Unable to dispatch Core event log: ", 0), 0u);

  send("requestTraffic",
       Json::parse(R"([{"id":"a","upload":1.9,"download":2},{"id":"a","upload":3,"download":4}])"));
  EXPECT_EQ(recorder.traffic.at("a"), (std::pair<std::int64_t, std::int64_t>{4, 3}));
  send("requestTraffic", Json::parse(R"([{"id":"b","upload":1.9,"download":2}])"));
  EXPECT_EQ(recorder.traffic.at("b"), (std::pair<std::int64_t, std::int64_t>{2, 1}));
  send("geoUpdate", Json::parse(R"({"type":"GeoIP","updating":true})"));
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
  early.onCrashHook = [&] { manager.removeListener(&late); };
  send("crash", "one");
  send("crash", "two");
  EXPECT_EQ(early.calls, (std::vector<std::string>{"crash:one", "crash:two"}));
  EXPECT_EQ(late.calls,
            (std::vector<std::string>{"crash:one"}));  // removed during the first dispatch
  manager.removeListener(&early);
}

}  // namespace
}  // namespace tw::core
