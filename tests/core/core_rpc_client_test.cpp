// CoreRpcClient over a fake server on virtual time: ids, both deadlines, failures, spills and
// callbacks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/common_print.h"
#include "core/connections_answer.h"
#include "core/core_spill.h"
#include "core/desktop/core_rpc_client.h"
#include "fake_ipc_server.h"
#include "models/app/tracker_info.h"
#include "platform/async/virtual_scheduler.h"

namespace tw::core {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FakeIpcServer;

// Drives a CoreRpcClient through a real transport binding whose server is an in-memory fake, with
// a virtual scheduler as the clock. A test sends with call(), finds the request in server->sent,
// takes its id with lastId() and pushes an answer with reply(). These helpers run the scheduler
// until idle, so a future can be checked as soon as they return, and deadlines pass only when a
// test advances time. Log lines and core events are collected in logs and events. Spill files go
// to a folder made for the one test.
class RpcClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart, and the counter keeps the tests of one
    // process apart.
    spill = fs::temp_directory_path() /
            ("tw_rpc_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(spill / "responses");
    // canonical() needs an existing path, so the folder is created first. Afterwards spill is the
    // responses folder with links resolved, and its parent is the test's own folder.
    spill = fs::canonical(spill / "responses");
    commonPrint().setPrinter([this](const std::string& line) { logs.push_back(line); });
    client = std::make_unique<CoreRpcClient>(
        binding,
        CoreRpcClient::Options{spill, [this](CoreEvent e) { events.push_back(std::move(e)); }});
    // Once idle, the transport is open but has no peer. A test that wants its requests sent calls
    // connect() first.
    binding.open().ignore();
    scheduler.runUntilIdle();
  }
  void TearDown() override {
    // The client goes first, while the logs and events its callbacks write to still exist. The
    // printer also captures this fixture, so it is cleared before the fixture dies.
    client.reset();
    commonPrint().setPrinter({});
    // Removing the parent also takes files a test put beside the responses folder.
    fs::remove_all(spill.parent_path());
  }

  void connect() {
    server->connect();
    scheduler.runUntilIdle();
  }
  void reply(const std::string& text) {
    server->message(text);
    scheduler.runUntilIdle();
  }
  // Needs at least one sent frame, since back() on an empty vector is undefined. The id must be a
  // JSON string; a number would make get throw.
  std::string lastId() const { return Json::parse(server->sent.back())["id"].get<std::string>(); }
  // Without a timeout the client's own default applies. While nobody is connected the request
  // stays unsent, so lastId() must not be used then.
  auto call(CoreMethod method, std::optional<async::Duration> timeout = std::nullopt) {
    auto f = client->invoke(method, nullptr, timeout);
    scheduler.runUntilIdle();
    return f;
  }
  // Answers one quick call, which moves the idle deadline of every other call.
  void answerSomething() {
    auto f = call(CoreMethod::getIsInit);
    reply(R"({"id":")" + lastId() + R"(","result":true})");
    ASSERT_TRUE(f.isReady());
  }
  // Returns a copy of the exception so a test can check code, message and detail together. A call
  // that timed out holds nullopt instead of an error, so it ends in the logic_error below.
  static CoreMethodException failureOf(const async::Future<std::optional<CoreResult>>& f) {
    try {
      f.value();
    } catch (const CoreMethodException& e) {
      return e;
    }
    throw std::logic_error("the call did not fail with CoreMethodException");
  }
  fs::path writeSpill(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is handed out.
    std::ofstream(spill / name) << text;
    return spill / name;
  }
  int countLogs(const std::string& needle) const {
    return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& l) {
      return l.find(needle) != std::string::npos;
    }));
  }

  static inline int counter = 0;
  // Declared before the binding and the client, so it is built before them and destroyed after
  // them.
  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeIpcServer> server = std::make_shared<FakeIpcServer>();
  // The path is never opened: bindTo ignores it and hands out the fake.
  DesktopCoreTransportBinding binding{
      IpcCoreTransport::create("/unused.sock", test::bindTo(server))};
  fs::path spill;
  std::vector<std::string> logs;
  std::vector<CoreEvent> events;
  std::unique_ptr<CoreRpcClient> client;
};

TEST_F(RpcClientTest, IdsStartAtOneAndKeepGrowingAcrossDisconnects) {
  connect();
  auto first = call(CoreMethod::getProxies);
  // The id travels as a string, and a call without arguments still sends an explicit null.
  EXPECT_EQ(Json::parse(server->sent.at(0)),
            Json::parse(R"({"id":"1","method":"getProxies","arguments":null})"));
  server->disconnect();
  scheduler.runUntilIdle();
  const auto e = failureOf(first);
  EXPECT_EQ(e.code(), "transport_disconnected");
  EXPECT_EQ(e.message(), "Core transport disconnected");
  connect();
  call(CoreMethod::getConfig);
  // The disconnect did not reset the counter: the failed call used 1, so this one gets 2 and a
  // stale answer to 1 cannot match it.
  EXPECT_EQ(lastId(), "2");
}

// Nobody connects here, so the whole wait is for a connection. The 5s call ends at 4999ms + 1ms,
// and the default one at 5000ms + 4999ms + 1ms, which is 10s. Both end with nullopt, not with an
// exception.
TEST_F(RpcClientTest, ConnectionWaitIsCappedByTheTimeout) {
  auto shortCall = call(CoreMethod::getProxies, 5s);
  auto defaultCall = call(CoreMethod::getConfig);
  scheduler.advance(4999ms);
  EXPECT_FALSE(shortCall.isReady());
  scheduler.advance(1ms);
  ASSERT_TRUE(shortCall.isReady());
  EXPECT_EQ(shortCall.value(), std::nullopt);
  scheduler.advance(4999ms);
  EXPECT_FALSE(defaultCall.isReady());
  scheduler.advance(1ms);
  ASSERT_TRUE(defaultCall.isReady());
  EXPECT_EQ(defaultCall.value(), std::nullopt);
  EXPECT_TRUE(server->sent.empty());
  EXPECT_EQ(countLogs("Core method getProxies timed out after 5000ms"), 1);
}

TEST_F(RpcClientTest, HardLimitEndsACallWhileOthersKeepAnswering) {
  struct Case {
    async::Duration timeout;
    async::Duration hardLimit;
  };
  // Each pair gives the requested timeout and the later moment at which the call must end even if
  // the core stays busy.
  for (const Case c : {Case{60s, 90s}, Case{10s, 30s}}) {
    connect();
    auto slow = call(CoreMethod::getProxies, c.timeout);
    async::Duration elapsed{0};
    // For 10s and 30s the loop stops at 25s, because 25s + 5s is no longer below 30s. The two
    // advances after it cover 4999ms and 1ms, so the limit is pinned to the millisecond.
    while (elapsed + 5s < c.hardLimit) {
      scheduler.advance(5s);
      elapsed += 5s;
      // An answer every 5s comes before either idle timeout can run out, so only the hard limit
      // can end the slow call.
      answerSomething();
      ASSERT_FALSE(slow.isReady()) << "at " << elapsed.count();
    }
    scheduler.advance(c.hardLimit - elapsed - 1ms);
    EXPECT_FALSE(slow.isReady());
    scheduler.advance(1ms);
    ASSERT_TRUE(slow.isReady());
    EXPECT_EQ(slow.value(), std::nullopt);
  }
}

TEST_F(RpcClientTest, IdleDeadlineCountsFromTheCallWhenNoResponseEverCame) {
  scheduler.advance(100s);  // the client is older than the time-out
  connect();
  auto f = call(CoreMethod::getProxies, 10s);
  // If idle time were counted from the client's creation, the 10s call would already be overdue at
  // 100s. It has to last its own 9999ms + 1ms.
  scheduler.advance(9999ms);
  EXPECT_FALSE(f.isReady());
  scheduler.advance(1ms);
  ASSERT_TRUE(f.isReady());
  EXPECT_EQ(f.value(), std::nullopt);
}

TEST_F(RpcClientTest, LateAnswerAfterTimeoutIsDroppedAndItsSpillDeleted) {
  connect();
  auto f = call(CoreMethod::getProxies, 1s);
  const std::string id = lastId();
  scheduler.advance(1s);
  ASSERT_TRUE(f.isReady());
  EXPECT_EQ(countLogs("Core method getProxies timed out"), 1);
  const auto late = writeSpill("late.json", R"({"result":1})");
  const auto unknown = writeSpill("unknown.json", R"({"result":1})");
  // The two frames name their spill in different ways: the late one under file, the one with an id
  // never issued as a plain string under result. Neither has a waiting call, yet both files must
  // go, or they would pile up.
  reply(R"({"id":")" + id + R"(","file":")" + late.string() + R"("})");
  reply(R"({"id":"999","result":")" + unknown.string() + R"("})");
  EXPECT_FALSE(fs::exists(late));
  EXPECT_FALSE(fs::exists(unknown));
}

TEST_F(RpcClientTest, AnswersMatchTheirCallsInAnyOrder) {
  connect();
  auto a = call(CoreMethod::getProxies);
  const auto idA = lastId();
  auto b = call(CoreMethod::getConfig);
  const auto idB = lastId();
  // The second call is answered first, so matching has to go by id and not by the order of
  // sending.
  reply(R"({"id":")" + idB + R"(","result":"b"})");
  ASSERT_TRUE(b.isReady());
  EXPECT_FALSE(a.isReady());
  reply(R"({"id":")" + idA +
        R"(","error":{"code":"rule_set_mixed","message":"mixed","details":[1]}})");
  // The core's error object becomes the exception: code and message as they are, and details as
  // detail().
  const auto e = failureOf(a);
  EXPECT_EQ(e.code(), "rule_set_mixed");
  EXPECT_EQ(e.message(), "mixed");
  EXPECT_EQ(e.detail(), Json::parse("[1]"));
  EXPECT_EQ(b.value()->value, "b");
}

TEST_F(RpcClientTest, MalformedFramesAreLoggedAndDropped) {
  connect();
  auto f = call(CoreMethod::getProxies, 2s);
  // In turn: no JSON, JSON that is not an object, a numeric id, and an unknown method. The pending
  // call has the id "1", so the third frame also shows that the number 1 does not match that
  // string.
  for (const char* bad : {"garbage", "[1]", R"({"id":1,"result":2})", R"({"method":"nope"})"})
    reply(bad);
  EXPECT_EQ(countLogs("Failed to parse transport data: "), 4);
  EXPECT_FALSE(f.isReady());
  scheduler.advance(2s);
  // The bad frames neither answered nor failed the call; it runs into its own 2s timeout.
  EXPECT_EQ(f.value(), std::nullopt);
}

TEST_F(RpcClientTest, CloseFailsPendingCallsAndLaterOnes) {
  connect();
  auto pending = call(CoreMethod::getProxies);
  // Closing twice is allowed, and both futures complete.
  auto c1 = client->close();
  auto c2 = client->close();
  scheduler.runUntilIdle();
  EXPECT_TRUE(c1.isReady() && c2.isReady());
  EXPECT_EQ(failureOf(pending).message(), "Core RPC client is closed");
  // A call after close does not throw from invoke; the error arrives in the returned future.
  auto later = client->invoke(CoreMethod::getConfig);
  scheduler.runUntilIdle();
  EXPECT_EQ(failureOf(later).code(), "transport_disconnected");
}

TEST_F(RpcClientTest, TransportFailuresAndSendErrorsBecomeTransportErrors) {
  connect();
  // Makes the fake's send throw. The thrown text ends up as the detail, while the message names
  // the method that could not be sent.
  server->sendError = "No IPC client is connected";
  auto unsent = call(CoreMethod::getProxies);
  const auto e = failureOf(unsent);
  EXPECT_EQ(e.code(), "transport_error");
  EXPECT_EQ(e.message(), "Unable to send getProxies to Core");
  EXPECT_EQ(e.detail(), Json("No IPC client is connected"));

  server->sendError.reset();
  auto pending = call(CoreMethod::getConfig);
  // This request has already gone out, so the message speaks of the transport and not of sending.
  server->failWith("boom");
  scheduler.runUntilIdle();
  const auto failed = failureOf(pending);
  EXPECT_EQ(failed.code(), "transport_error");
  EXPECT_EQ(failed.message(), "Core transport failed");
  EXPECT_EQ(failed.detail(), Json("IPC error: boom"));
}

TEST_F(RpcClientTest, CallWaitingForAConnectionFailsWhenTheTransportIsReplaced) {
  auto waiting = call(CoreMethod::getProxies);
  auto next = std::make_shared<FakeIpcServer>();
  binding.replace(IpcCoreTransport::create("/unused.sock", test::bindTo(next))).ignore();
  scheduler.runUntilIdle();
  // A call still waiting for a connection does not move over to the new transport. It fails at
  // once instead of waiting for its timeout and ending with nullopt.
  const auto e = failureOf(waiting);
  EXPECT_EQ(e.code(), "transport_error");
  EXPECT_EQ(e.message(), "Unable to send getProxies to Core");
}

TEST_F(RpcClientTest, CallbacksReachTheEventSinkInOrder) {
  connect();
  // Arguments may be a list or, as in the next frame, a single object. Of these four entries the
  // log and crash ones become events, and the bad ones between them do not stop the rest.
  reply(
      R"({"method":"message","arguments":[{"type":"log","data":{}},"skip",{"type":"foo"},{"type":"crash","data":"x"}]})");
  reply(R"({"method":"message","arguments":{"type":"loaded","data":"p"}})");
  reply(R"({"method":"getMemoryStats","arguments":null})");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, CoreEventType::log);
  EXPECT_EQ(events[1].type, CoreEventType::crash);
  EXPECT_EQ(events[2].type, CoreEventType::loaded);
  EXPECT_EQ(countLogs("Unable to parse Core event: "), 1);
  // Unlike the unknown name in the malformed-frame test, this is a real core method, so the frame
  // parses and is rejected only as a callback.
  EXPECT_EQ(countLogs("Unknown core callback method: getMemoryStats"), 1);
  EXPECT_TRUE(server->sent.empty());  // callbacks are never answered
}

TEST_F(RpcClientTest, SpilledAnswersAreReadConvertedAndDeleted) {
  setResultModelConverter(CoreMethod::getConnections,
                          [](const Json& r) { return std::any(trackerInfosOf(r)); });
  connect();
  // The id inside the file plays no part; the call is found by the id in the frame.
  const auto file = writeSpill("conn.json", R"({"id":"ignored","result":{"connections":[]}})");
  auto spilled = call(CoreMethod::getConnections);
  reply(R"({"id":")" + lastId() + R"(","file":")" + file.string() + R"("})");
  ASSERT_TRUE(spilled.isReady());
  const auto result = spilled.value();
  ASSERT_TRUE(result && result->model.has_value());
  EXPECT_TRUE(std::any_cast<std::vector<TrackerInfo>>(result->model).empty());
  EXPECT_FALSE(fs::exists(file));

  // The same result inside a frame does not go through the converter: the model stays empty and
  // the value is the plain JSON.
  auto framed = call(CoreMethod::getConnections);
  reply(R"({"id":")" + lastId() + R"(","result":{"connections":[]}})");
  EXPECT_FALSE(framed.value()->model.has_value());
  EXPECT_EQ(framed.value()->value, Json::parse(R"({"connections":[]})"));

  const auto broken = writeSpill("broken.json", "{not json");
  auto bad = call(CoreMethod::getConfig);
  reply(R"({"id":")" + lastId() + R"(","file":")" + broken.string() + R"("})");
  EXPECT_EQ(failureOf(bad).code(), "spill_error");
  // A spill that cannot be parsed is still deleted, though the call fails.
  EXPECT_FALSE(fs::exists(broken));

  const auto outside = spill.parent_path() / "outside.json";
  std::ofstream(outside) << R"({"result":1})";
  auto refused = call(CoreMethod::getConfig);
  reply(R"({"id":")" + lastId() + R"(","file":")" + outside.string() + R"("})");
  const auto e = failureOf(refused);
  EXPECT_EQ(e.code(), "spill_error");
  EXPECT_EQ(e.message(),
            "Core answered with a file outside its spill directory: " + outside.string());
  // Deletion stops at the spill folder's edge: a file outside it is neither read nor removed,
  // whatever the frame names.
  EXPECT_TRUE(fs::exists(outside));
}

// Without a converter of its own, a spilled connections answer is read straight into shared
// records; one that failed or names another file stays as the core wrote it.
TEST_F(RpcClientTest, SpilledConnectionsArriveAsSharedRecords) {
  // Clears a converter set earlier, such as the one in the test above, which would otherwise be
  // used here.
  setResultModelConverter(CoreMethod::getConnections, {});
  connect();
  const std::string element =
      R"({"id":"c1","metadata":{"host":"h.test"},"upload":1,"download":2,)"
      R"("start":"2025-03-01T10:00:00Z","chains":["DIRECT"],"rule":"Match","rulePayload":""})";
  const auto file =
      writeSpill("conn.json", R"({"result":{"downloadTotal":2,"connections":[)" + element + "]}}");
  auto spilled = call(CoreMethod::getConnections);
  reply(R"({"id":")" + lastId() + R"(","file":")" + file.string() + R"("})");
  ASSERT_TRUE(spilled.isReady());
  const auto result = spilled.value();
  ASSERT_TRUE(result && result->model.has_value());
  // The pointer form of any_cast gives null for another type instead of throwing. The next check
  // covers both that pointer and the shared snapshot behind it.
  const auto* records = std::any_cast<TrackerSnapshot>(&result->model);
  ASSERT_TRUE(records && *records);
  ASSERT_EQ((*records)->size(), 1u);
  EXPECT_EQ((*records)->front().metadata.host, "h.test");
  EXPECT_EQ(result->value, Json::parse(R"({"downloadTotal":2})")) << "the rest stays JSON";
  EXPECT_FALSE(fs::exists(file));

  // The file holds both a result and an error. The error wins, and the core's own code reaches the
  // caller rather than spill_error.
  const auto failed = writeSpill(
      "failed.json", R"({"result":{"connections":[]},"error":{"code":"busy","message":"m"}})");
  auto refused = call(CoreMethod::getConnections);
  reply(R"({"id":")" + lastId() + R"(","file":")" + failed.string() + R"("})");
  EXPECT_EQ(failureOf(refused).code(), "busy");

  // One record without its other fields fails the whole call; no partial list is delivered.
  const auto bad = writeSpill("bad.json", R"({"result":{"connections":[{"id":"only"}]}})");
  auto broken = call(CoreMethod::getConnections);
  reply(R"({"id":")" + lastId() + R"(","file":")" + bad.string() + R"("})");
  EXPECT_EQ(failureOf(broken).code(), "spill_error");
  EXPECT_FALSE(fs::exists(bad));
}

// A spill file over the cap is refused unread, as an oversized frame is, and still deleted. The
// file is sparse: its size is real to the reader, its blocks are never written.
TEST_F(RpcClientTest, OversizedSpillFilesAreRefusedUnreadAndDeleted) {
  connect();
  const auto huge = writeSpill("huge.json", R"({"result":1})");
  // One byte over the cap, the smallest size that must be refused.
  fs::resize_file(huge, kMaxSpillBytes + 1);
  auto call1 = call(CoreMethod::getConfig);
  reply(R"({"id":")" + lastId() + R"(","file":")" + huge.string() + R"("})");
  ASSERT_TRUE(call1.isReady());
  const auto e = failureOf(call1);
  EXPECT_EQ(e.code(), "spill_error");
  EXPECT_NE(e.message().find("exceeds the limit of " + std::to_string(kMaxSpillBytes)),
            std::string::npos)
      << e.message();
  EXPECT_FALSE(fs::exists(huge));

  const auto text = writeSpill("profile.yaml", "");
  fs::resize_file(text, kMaxSpillBytes + 1);
  // Text spills are read by calling this function directly, not through the client, so the cap and
  // the deletion are checked here as well.
  auto read = readSpilledText(spill, text.string());
  scheduler.runUntilIdle();
  ASSERT_TRUE(read.isReady());
  EXPECT_TRUE(read.hasError());
  EXPECT_FALSE(fs::exists(text));
}

}  // namespace
}  // namespace tw::core
