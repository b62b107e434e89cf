// IpcCoreTransport and its binding over a fake server: states, generations, failures and
// replacement.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/core_method_exception.h"
#include "core/core_spill.h"
#include "core/desktop/desktop_core_transport_binding.h"
#include "fake_ipc_server.h"
#include "platform/async/virtual_scheduler.h"

namespace tw::core {
namespace {

namespace fs = std::filesystem;
using test::FakeIpcServer;

// Opens a transport binding over the fake server and records every event it reports in seen. Tests
// push server events, run the scheduler until idle, then compare the recorded events and the
// binding's state. Failures asked for through open or replace come back in the returned future, so
// those tests look at the future instead.
class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Listening starts before open, so the ready event is recorded too and stands at index 0.
    sub = binding.events().listen([this](const DesktopTransportEvent& e) { seen.push_back(e); });
    binding.open().ignore();
    scheduler.runUntilIdle();
  }
  template <class E>
  int count() const {
    return static_cast<int>(std::count_if(
        seen.begin(), seen.end(), [](const auto& e) { return std::holds_alternative<E>(e); }));
  }

  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeIpcServer> server = std::make_shared<FakeIpcServer>();
  DesktopCoreTransportBinding binding{
      IpcCoreTransport::create("/unused.sock", test::bindTo(server))};
  std::vector<DesktopTransportEvent> seen;
  // Declared after seen, so it is destroyed before the vector its listener writes to.
  Subscription sub;
};

TEST_F(TransportTest, GenerationsCountConnectionsOfOneTransport) {
  EXPECT_EQ(binding.state(), DesktopTransportState::ready);
  server->disconnect();  // nobody connected: nothing happens
  server->connect();
  server->disconnect();
  server->connect();
  scheduler.runUntilIdle();
  // Ready, connected 1, disconnected 1, connected 2. The first disconnect leaves no event, and a
  // disconnect carries the generation of the connection that ended.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<TransportReady>(seen[0]));
  EXPECT_EQ(std::get<TransportConnected>(seen[1]).generation, 1);
  EXPECT_EQ(std::get<TransportDisconnected>(seen[2]), (TransportDisconnected{1, std::nullopt}));
  EXPECT_EQ(std::get<TransportConnected>(seen[3]).generation, 2);
  // Already connected, so neither wait needs the scheduler to run, and both get the same value.
  auto a = binding.waitUntilConnected(std::chrono::seconds(1));
  auto b = binding.waitUntilConnected(std::chrono::seconds(1));
  EXPECT_EQ(a.value(), b.value());
}

TEST_F(TransportTest, FailureIsFinal) {
  server->connect();
  server->failWith("socket broke");
  server->connect();
  server->failWith("again");
  scheduler.runUntilIdle();
  // The connect and the second failure that follow the first one are ignored.
  EXPECT_EQ(count<TransportFailed>(), 1);
  EXPECT_EQ(binding.state(), DesktopTransportState::failed);
  // Opening again does not revive the transport; the future carries the text of the first failure.
  auto reopen = binding.open();
  scheduler.runUntilIdle();
  try {
    reopen.value();
    ADD_FAILURE();
  } catch (const StateError& e) {
    EXPECT_STREQ(e.what(), "IPC error: socket broke");
  }
}

TEST_F(TransportTest, ServerStreamEndingFailsTheTransport) {
  // The stream ends with no failed event before it, and that alone has to count as a failure.
  server->controller.close();
  scheduler.runUntilIdle();
  ASSERT_EQ(count<TransportFailed>(), 1);
  EXPECT_EQ(std::get<TransportFailed>(seen.back()).errorText(), "IPC server stopped unexpectedly");
}

TEST_F(TransportTest, SendNeedsAnOpenTransport) {
  auto fresh =
      IpcCoreTransport::create("/unused.sock", test::bindTo(std::make_shared<FakeIpcServer>()));
  // Not opened yet, so send throws at once; it returns no future that could carry the error.
  EXPECT_THROW(fresh->send({1}), StateError);
  fresh->close().ignore();
  scheduler.runUntilIdle();
  try {
    fresh->send({1});
  } catch (const StateError& e) {
    EXPECT_STREQ(e.what(), "IPC transport is closed");
  }
  EXPECT_TRUE(fresh->open().hasError());
}

TEST_F(TransportTest, ReplacingKeepsListenersAndReportsOnlyAConnectedLoss) {
  auto second = std::make_shared<FakeIpcServer>();
  binding.replace(IpcCoreTransport::create("/unused.sock", test::bindTo(second))).ignore();
  scheduler.runUntilIdle();
  // Listeners hear of a replacement only when it cuts a live connection. The old server is closed
  // either way.
  EXPECT_EQ(count<TransportFailed>(), 0);  // it was only ready
  EXPECT_TRUE(server->closed);

  binding.open().ignore();
  second->connect();
  scheduler.runUntilIdle();
  auto third = std::make_shared<FakeIpcServer>();
  binding.replace(IpcCoreTransport::create("/unused.sock", test::bindTo(third))).ignore();
  scheduler.runUntilIdle();
  EXPECT_EQ(count<TransportFailed>(), 1);
  EXPECT_EQ(std::get<TransportFailed>(seen.back()).errorText(),
            "Connected IPC transport was replaced");

  binding.open().ignore();
  third->connect();
  scheduler.runUntilIdle();
  EXPECT_EQ(std::get<TransportConnected>(seen.back()).generation,
            1);  // a new transport counts from 1
  binding.close().ignore();
  scheduler.runUntilIdle();
  // After close the binding takes no new transport; the error shows when the future's value is
  // read.
  auto late = binding.replace(IpcCoreTransport::create("/unused.sock", test::bindTo(third)));
  scheduler.runUntilIdle();
  EXPECT_THROW(late.value(), StateError);
}

TEST(SpillPathTest, OnlyPlainFilesDirectlyInTheFolder) {
  const fs::path root = fs::temp_directory_path() / ("tw_spill_" + std::to_string(::getpid()));
  fs::create_directories(root / "responses" / "deeper");
  const fs::path folder = fs::canonical(root / "responses");
  std::ofstream(root / "secret.txt") << "secret";
  // Both links lie inside the folder but lead out of it: one to a file, the other to the parent
  // directory.
  fs::create_symlink(root / "secret.txt", folder / "link.json");
  fs::create_directory_symlink(root, folder / "up");

  EXPECT_TRUE(spillPathIn(folder, (folder / "a.json").string()));
  // The check works on the normalised path: deeper/../a.json becomes a.json in the folder itself.
  // The file does not exist, so existence is not part of the check.
  EXPECT_TRUE(spillPathIn(folder, (folder / "deeper" / ".." / "a.json").string()));
  // Being somewhere below the folder is not enough; the parent has to be the folder itself.
  EXPECT_FALSE(spillPathIn(folder, (folder / "deeper" / "a.json").string()));
  EXPECT_FALSE(spillPathIn(folder, (folder / ".." / "secret.txt").string()));
  EXPECT_FALSE(spillPathIn(folder, (folder / "up" / "secret.txt").string()));
  EXPECT_FALSE(spillPathIn(folder, "relative.json"));

  async::VirtualScheduler scheduler;
  // The link sits directly in the folder, so its place alone does not give it away; the read
  // itself has to refuse it.
  auto viaLink = readSpilledText(folder, (folder / "link.json").string());
  scheduler.runUntilIdle();
  try {
    viaLink.value();
    ADD_FAILURE() << "a link must not be followed";
  } catch (const CoreMethodException& e) {
    EXPECT_EQ(e.code(), "spill_error");
  }
  // Cleaning up after the refused read must not reach through the link and delete its target.
  EXPECT_TRUE(fs::exists(root / "secret.txt"));
  auto outside = readSpilledText(folder, (root / "secret.txt").string());
  // The path is turned down before any work is scheduled, so the error is there without running
  // the scheduler.
  EXPECT_TRUE(outside.hasError());
  EXPECT_TRUE(fs::exists(root / "secret.txt"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace tw::core
