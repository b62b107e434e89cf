// The real transport, the real socket server in libquor_api and a real TarnwickCore child, end to
// end.

#include <gtest/gtest.h>

#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "base/common_print.h"
#include "core/desktop/core_rpc_client.h"
#include "core_e2e_fixture.h"
#include "platform/async/errors.h"

namespace tw::core {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Runs the socket transport and the RPC client in this process against a TarnwickCore child, whose
// environment hooks make it slow, silent, spilling or faulty. SetUp opens the transport first;
// each test then starts its own core with startCore or startConnected, because the hooks must be
// set before the child runs. Callbacks fill logs, events and transportEvents, and tests read them
// after turning the event loop through await or spinUntil. call() returns the answer, or nothing
// on a timeout, while failure() returns the exception of a refused call.
class CoreEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureBridge();
    // The printer is global and captures this fixture, so TearDown has to replace it before the
    // fixture goes away.
    commonPrint().setPrinter([this](const std::string& line) { logs.push_back(line); });
    socketPath = (scratch.path() / "core.sock").string();
    // Tests ask whether this folder is empty, and that throws when the folder does not exist.
    fs::create_directories(spill());
    binding = std::make_unique<DesktopCoreTransportBinding>(IpcCoreTransport::create(socketPath));
    client = std::make_unique<CoreRpcClient>(
        *binding,
        CoreRpcClient::Options{spill(), [this](CoreEvent e) { events.push_back(std::move(e)); }});
    // Registered before open, so events raised while opening are recorded as well.
    events_ = binding->events().listen(
        [this](const DesktopTransportEvent& e) { transportEvents.push_back(e); });
    // Must finish before a core starts or a test connects by hand: both need the socket to be
    // there.
    await(binding->open());
  }
  void TearDown() override {
    // The client works over the binding, so it closes first. The core goes after both, and the
    // printer last, so lines printed while closing still have a place to go.
    await(client->close());
    await(binding->close());
    core.reset();
    commonPrint().setPrinter({});
  }

  fs::path spill() const { return scratch.path() / "responses"; }
  void startCore(std::map<std::string, std::string> hooks = {}) {
    // emplace does not overwrite, so a home folder given by the test would win.
    hooks.emplace("TARNWICK_CORE_HOME", scratch.path().string());
    // Assigning here destroys an earlier CoreProcess, which stops that child if it still runs; a
    // test may therefore start a second core.
    core = std::make_unique<CoreProcess>();
    core->start(socketPath, hooks);
  }
  void startConnected(std::map<std::string, std::string> hooks = {}) {
    startCore(std::move(hooks));
    await(binding->waitUntilConnected(10s));
  }
  // Empty when the call timed out; a call that failed throws from here instead.
  std::optional<CoreResult> call(CoreMethod method, Json args = nullptr,
                                 std::optional<async::Duration> timeout = std::nullopt) {
    return await(client->invoke(method, std::move(args), timeout));
  }
  // Turns an expected failure into a value to inspect. Other exception types pass through, and a
  // call that succeeds or times out ends in the logic_error.
  CoreMethodException failure(CoreMethod method, Json args = nullptr) {
    auto f = client->invoke(method, std::move(args));
    spinUntil([&] { return f.isReady(); });
    try {
      f.value();
    } catch (const CoreMethodException& e) {
      return e;
    }
    throw std::logic_error("call did not fail");
  }
  std::string writeFile(const std::string& name, const std::string& text) {
    const auto path = scratch.path() / name;
    std::ofstream(path) << text;
    return path.string();
  }
  bool logged(const std::string& needle) const {
    return std::any_of(logs.begin(), logs.end(),
                       [&](const auto& l) { return l.find(needle) != std::string::npos; });
  }

  // Declared first and so destroyed last: the folder is removed after the client, the binding and
  // the core are gone.
  ScratchFolder scratch;
  std::string socketPath;
  std::unique_ptr<DesktopCoreTransportBinding> binding;
  std::unique_ptr<CoreRpcClient> client;
  std::unique_ptr<CoreProcess> core;
  std::vector<CoreEvent> events;
  std::vector<DesktopTransportEvent> transportEvents;
  std::vector<std::string> logs;
  // Declared last and so destroyed first, before the vector its callback writes to.
  Subscription events_;
};

TEST_F(CoreEndToEnd, CallsAreAnsweredAndUnknownMethodsRefused) {
  startConnected({{"TARNWICK_CORE_TRACE", (scratch.path() / "trace.jsonl").string()}});
  EXPECT_EQ(call(CoreMethod::getIsInit)->value, false);
  EXPECT_EQ(
      call(CoreMethod::initClash, {{"home-dir", scratch.path().string()}, {"version", "1"}})->value,
      true);
  EXPECT_EQ(call(CoreMethod::getIsInit)->value, true);
  const auto refused = failure(CoreMethod::probe);
  EXPECT_EQ(refused.code(), "unsupported_method");
  EXPECT_FALSE(refused.isCoreUnavailable());

  std::ifstream trace(scratch.path() / "trace.jsonl");
  std::vector<Json> frames;
  for (std::string line; std::getline(trace, line);) frames.push_back(Json::parse(line));
  // One line for each call above, the refused one included; that makes probe the fourth frame, at
  // index 3.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0], Json::parse(R"({"id":"1","method":"getIsInit","arguments":null})"));
  EXPECT_EQ(frames[3]["method"], "probe");
}

TEST_F(CoreEndToEnd, SlowMethodIsOvertakenByLaterCalls) {
  startConnected({{"TARNWICK_CORE_DELAY_MS", "forceGc=300"}});
  std::vector<std::string> order;
  auto slow = client->invoke(CoreMethod::forceGc);
  // Both callbacks write to a local by reference, so both calls are awaited before the test
  // returns.
  slow.onDone([&](const auto&) { order.push_back("forceGc"); });
  auto quick = client->invoke(CoreMethod::getIsInit);
  quick.onDone([&](const auto&) { order.push_back("getIsInit"); });
  await(slow);
  await(quick);
  EXPECT_EQ(order, (std::vector<std::string>{"getIsInit", "forceGc"}));
}

TEST_F(CoreEndToEnd, SilentMethodEndsByItsIdleDeadline) {
  startConnected({{"TARNWICK_CORE_SILENT", "forceGc"}});
  // A timeout shows as an empty result and a log line, not as an exception.
  EXPECT_EQ(call(CoreMethod::forceGc, nullptr, 300ms), std::nullopt);
  EXPECT_TRUE(logged("Core method forceGc timed out after"));
  EXPECT_EQ(call(CoreMethod::getIsInit)->value, false);  // the session is still fine
}

TEST_F(CoreEndToEnd, HardLimitEndsASilentCallWhileOthersAreAnswered) {
  startConnected({{"TARNWICK_CORE_SILENT", "forceGc"}});
  auto silent = client->invoke(CoreMethod::forceGc, nullptr, 400ms);
  int answered = 0;
  // Every answer moves the idle deadline; only the hard limit (1.2 s here) can end the call.
  spinUntil([&] {
    // The inner call turns the event loop itself, so the silent call may end during it; that is
    // why isReady is asked again below.
    if (!silent.isReady()) {
      EXPECT_TRUE(call(CoreMethod::getIsInit).has_value());
      ++answered;
    }
    return silent.isReady();
  });
  EXPECT_EQ(silent.value(), std::nullopt);
  // More than one answer shows that the silent call did not hold up the others.
  EXPECT_GT(answered, 1);
}

TEST_F(CoreEndToEnd, SpilledAnswersInsideTheFolderAreReadAndDeleted) {
  Json big = Json::array();
  // 200 names of at least 7 characters make 1,400 or more, far above the threshold of 64, so the
  // answer travels through a file.
  for (int i = 0; i < 200; ++i) big.push_back("proxy-" + std::to_string(i));
  startConnected({{"TARNWICK_CORE_SPILL_THRESHOLD", "64"},
                  {"TARNWICK_CORE_RESULTS",
                   writeFile("results.json", Json{{"getConfig", {{"result", big}}}}.dump())}});
  EXPECT_EQ(call(CoreMethod::getConfig)->value, big);
  // Not waited for: the file must be gone by the time the caller has the answer.
  EXPECT_TRUE(fs::is_empty(spill()));
}

TEST_F(CoreEndToEnd, SpillOutsideTheFolderIsRefusedAndLeftAlone) {
  const auto elsewhere = scratch.path() / "elsewhere";
  // With a threshold of 0 even the short answer to getIsInit is spilled.
  startConnected(
      {{"TARNWICK_CORE_SPILL_THRESHOLD", "0"}, {"TARNWICK_CORE_SPILL_DIR", elsewhere.string()}});
  const auto e = failure(CoreMethod::getIsInit);
  EXPECT_EQ(e.code(), "spill_error");
  EXPECT_NE(e.message().find("Core answered with a file outside its spill directory: " +
                             elsewhere.string()),
            std::string::npos);
  // The client must not delete a file that lies outside its own folder.
  EXPECT_FALSE(fs::is_empty(elsewhere));
}

// Spilled answers carry proxy passwords: the core writes them owner-only whatever the umask.
TEST_F(CoreEndToEnd, SpilledAnswersAreOwnerOnly) {
  const auto elsewhere = scratch.path() / "private" / "responses";
  // The child inherits the umask when it starts. 0 masks nothing, so the modes checked below come
  // from the core itself; the old value is put back once the child runs.
  const mode_t old = ::umask(0);
  startConnected(
      {{"TARNWICK_CORE_SPILL_THRESHOLD", "0"}, {"TARNWICK_CORE_SPILL_DIR", elsewhere.string()}});
  ::umask(old);
  EXPECT_EQ(failure(CoreMethod::getIsInit).code(), "spill_error");
  const auto modeOf = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // Drops the file type bits: 040700 becomes 0700. If stat fails the zeroed struct gives 0,
    // which matches no expected mode.
    return st.st_mode & 0777;
  };
  EXPECT_EQ(modeOf(elsewhere), 0700u);
  EXPECT_EQ(modeOf(elsewhere.parent_path()), 0700u);
  // An empty folder would let the loop below pass without checking a file.
  ASSERT_FALSE(fs::is_empty(elsewhere));
  for (const auto& entry : fs::directory_iterator(elsewhere))
    EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
}

TEST_F(CoreEndToEnd, AnswerToAnUnknownIdHasItsSpillDeleted) {
  startConnected({{"TARNWICK_CORE_UNKNOWN_ID", "result"}});
  EXPECT_EQ(call(CoreMethod::getIsInit)->value, false);
  // The deletion is not tied to the call answered above, so it is waited for.
  spinUntil([&] { return fs::is_empty(spill()); });
}

TEST_F(CoreEndToEnd, PushedEventsArriveInOrderAndNoneIsLost) {
  const Json script = Json::array({
      Json{{"push", Json::array({{{"type", "log"}, {"data", {{"Payload", "a"}}}},
                                 {{"type", "loaded"}, {"data", "p"}}})}},
      Json{{"push", {{"type", "dialerLoop"}, {"data", "d"}}}, {"repeat", 2000}},
      Json{{"push", {{"type", "crash"}, {"data", "end"}}}},
  });
  startConnected({{"TARNWICK_CORE_EVENTS", writeFile("events.json", script.dump())}});
  // 2 events from the list, 2000 repeats and the final crash make 2003. The repeats fill indexes 2
  // to 2001, so 1001 is one of them. The exact count below also catches duplicates.
  spinUntil([&] { return events.size() >= 2003; });
  ASSERT_EQ(events.size(), 2003u);
  EXPECT_EQ(events[0].type, CoreEventType::log);
  EXPECT_EQ(events[1].type, CoreEventType::loaded);
  EXPECT_EQ(events[1001].type, CoreEventType::dialerLoop);
  EXPECT_EQ(events.back().data, "end");
}

TEST_F(CoreEndToEnd, CoreThatNeverConnectsTimesCallsOut) {
  startCore({{"TARNWICK_CORE_NO_CONNECT", "1"}});
  auto wait = binding->waitUntilConnected(300ms);
  spinUntil([&] { return wait.isReady(); });
  EXPECT_THROW(wait.value(), async::TimeoutException);
  // Without a connection a call runs into its timeout and gives an empty result; it does not
  // throw.
  EXPECT_EQ(call(CoreMethod::getIsInit, nullptr, 300ms), std::nullopt);
  core->process().terminate();
  // The core ends on SIGTERM with code 0, even though it never connected.
  EXPECT_EQ(core->waitForExit(), 0);
}

TEST_F(CoreEndToEnd, MalformedFramesAreDroppedAndTheSessionGoesOn) {
  startConnected({{"TARNWICK_CORE_MALFORMED", "utf8"}});
  EXPECT_EQ(call(CoreMethod::getIsInit)->value, false);
  EXPECT_TRUE(logged("Failed to parse transport data: "));
}

TEST_F(CoreEndToEnd, OversizedFrameEndsTheConnection) {
  startConnected({{"TARNWICK_CORE_MALFORMED", "oversize"}});
  auto pending = client->invoke(CoreMethod::getIsInit);
  spinUntil([&] { return pending.isReady(); });
  try {
    pending.value();
    ADD_FAILURE() << "the call should have failed";
  } catch (const CoreMethodException& e) {
    EXPECT_TRUE(e.isCoreUnavailable()) << e.what();
  }
  // The disconnect event may come later than the failed call, so it is awaited separately. The
  // error is optional and is tested before it is searched.
  spinUntil([&] {
    return std::any_of(transportEvents.begin(), transportEvents.end(), [](const auto& e) {
      const auto* d = std::get_if<TransportDisconnected>(&e);
      return d && d->error && d->error->find("exceeds the limit") != std::string::npos;
    });
  });
}

TEST_F(CoreEndToEnd, ForeignProcessIsTurnedAwayAndTheCoreStillGetsIn) {
  // This test process is of our user but not our own child: the server must drop it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the field holds; the struct is zeroed, so the path stays
  // terminated.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  char byte;
  // recv blocks this thread without turning the event loop, so the server has to drop the
  // connection without its help. 0 means the peer closed the socket.
  EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);  // closed without a word
  ::close(fd);

  startConnected();
  EXPECT_EQ(call(CoreMethod::getIsInit)->value, false);
  const auto connected =
      std::count_if(transportEvents.begin(), transportEvents.end(),
                    [](const auto& e) { return std::holds_alternative<TransportConnected>(e); });
  // The stranger raised no connected event and used up no generation, so the real core is still
  // number 1.
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(await(binding->waitUntilConnected(1s)).generation, 1);
}

TEST_F(CoreEndToEnd, CoreExitEndsTheConnectionAndTheNextCoreIsGenerationTwo) {
  startConnected({{"TARNWICK_CORE_EXIT_AFTER_MS", "100"}});
  EXPECT_EQ(core->waitForExit(), 3);
  // Waits until the old connection is over, so that the wait in startConnected is for the new
  // core.
  spinUntil([&] { return binding->state() == DesktopTransportState::ready; });
  startConnected();
  EXPECT_EQ(await(binding->waitUntilConnected(1s)).generation, 2);
  EXPECT_EQ(call(CoreMethod::getIsInit)->value, false);
}

TEST_F(CoreEndToEnd, CoreLeavesWhenTheClientClosesTheSocket) {
  startConnected();
  // TearDown closes the binding again, so a second close has to be harmless. The core is sent no
  // signal here and leaves by itself with code 0.
  await(binding->close());
  EXPECT_EQ(core->waitForExit(), 0);
}

}  // namespace
}  // namespace tw::core
