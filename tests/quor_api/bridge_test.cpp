// The bridge against the real libquor_api: initialisation, replies, handles and the socket server's
// guards.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/async/qt_scheduler.h"
#include "quor_api/binding/quor_lib.h"

namespace tw::quor {
namespace {

namespace fs = std::filesystem;

// The statics make this run once per process, with the application created before the scheduler.
// Neither is deleted. Qt keeps referring to argc and argv for the application's whole life, so
// they are static as well.
void ensureLoop() {
  static int argc = 1;
  static char name[] = "tw_quor_bridge";
  static char* argv[] = {name, nullptr};
  static auto* app = new QCoreApplication(argc, argv);
  static auto* scheduler = new async::QtScheduler;
  (void)app;
  (void)scheduler;
}

// Futures settle through the Qt event loop, so blocking on one would stall it. This pumps events
// until the future is ready and gives up after 30 seconds. It returns void because ASSERT_TRUE
// requires that.
template <class T>
void spin(const async::Future<T>& f) {
  const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!f.isReady() && std::chrono::steady_clock::now() < cap)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  ASSERT_TRUE(f.isReady());
}

// mkdtemp replaces the X's in place, hence the writable string, and creates the folder with mode
// 0700. The short prefix saves room for the socket paths built below it.
fs::path scratch() {
  std::string pattern = (fs::temp_directory_path() / "twq_XXXXXX").string();
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  return pattern;
}

// A second init in the same process fails, so it is skipped once done. The closing value()
// rethrows an init that failed.
void ensureInit() {
  ensureLoop();
  if (isQuorLibInitialized()) return;
  auto init = QuorLib::init();
  spin(init);
  init.value();
}

bool canConnect(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying one byte less than the field holds leaves the zeroed last byte as the terminator.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

// CTest runs each test in a process of its own; run together, this one is declared first.
TEST(QuorBridgeTest, CallsBeforeInitFailAndInitRunsOnce) {
  ensureLoop();
  ASSERT_FALSE(isQuorLibInitialized());
  // This future has already failed when bind returns, so no event loop turn is needed before
  // looking at it.
  auto early = IpcServer::bind("/tmp/never.sock");
  EXPECT_TRUE(early.hasError());
  EXPECT_THROW(early.value(), StateError);

  auto first = QuorLib::init();
  spin(first);
  EXPECT_NO_THROW(first.value());
  EXPECT_TRUE(isQuorLibInitialized());
  auto second = QuorLib::init();
  spin(second);
  EXPECT_THROW(second.value(), StateError);
}

TEST(QuorBridgeTest, ReplyOutcomes) {
  const std::vector<std::uint8_t> panic = {3, 4, 0, 0, 0, 'o', 'o', 'p', 's'};
  ReplyReader r1(panic.data(), panic.size());
  // A plain try block, because the message matters as well as the type: the text inside the reply
  // must come out as what().
  try {
    detail::checkOutcome(r1, panic.data(), panic.size(), {});
    ADD_FAILURE();
  } catch (const BridgePanic& e) {
    EXPECT_STREQ(e.what(), "oops");
  }
  const std::vector<std::uint8_t> odd = {4};
  ReplyReader r2(odd.data(), odd.size());
  EXPECT_THROW(detail::checkOutcome(r2, odd.data(), odd.size(), {}), std::runtime_error);
  const std::vector<std::uint8_t> undecodable = {1, 9};
  ReplyReader r3(undecodable.data(), undecodable.size());
  EXPECT_THROW(detail::checkOutcome(r3, undecodable.data(), undecodable.size(), {}),
               std::runtime_error);
}

TEST(QuorBridgeTest, ServerSocketIsOwnerOnlyAndReleasedHandlesRefuseUse) {
  ensureInit();
  const auto folder = scratch();
  const std::string path = (folder / "s.sock").string();
  auto bound = IpcServer::bind(path);
  spin(bound);
  auto server = bound.value();
  struct stat st;
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for anyone else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_THROW(server->send({'x'}), BridgeTextError);  // nobody connected

  // A child of ours under another user cannot reach the socket at all.
  if (::geteuid() == 0) {
    // Only root can switch to another user, so this part is skipped otherwise. The child exits
    // with 0 when the connection is refused, 1 when it succeeds and 2 when the switch fails, so a
    // failed switch can't pass as a refusal.
    const pid_t child = ::fork();
    if (child == 0) {
      // The group goes first: once the user has changed, the process may no longer change its
      // group. _exit keeps the child from running the exit handlers inherited from the test
      // process.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(canConnect(path) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  auto closing = server->close();
  spin(closing);
  EXPECT_FALSE(fs::exists(path));
  auto& handle = dynamic_cast<IpcServerImpl&>(*server);
  // Releasing twice must be harmless. Afterwards send fails with BridgeHandleReleased, not with
  // the BridgeTextError it gave while merely nobody was connected.
  handle.dispose();
  handle.dispose();
  EXPECT_THROW(server->send({'x'}), BridgeHandleReleased);
  fs::remove_all(folder);
}

TEST(QuorBridgeTest, StalePathsAreClearedOnlyWhenTheyAreOurDeadSockets) {
  ensureInit();
  const auto folder = scratch();
  const std::string file = (folder / "plain.sock").string();
  std::ofstream(file) << "keep me";
  // An ordinary file at the path is never cleared: bind fails and the file stays.
  auto refused = IpcServer::bind(file);
  spin(refused);
  EXPECT_THROW(refused.value(), BridgeTextError);
  EXPECT_TRUE(fs::is_regular_file(file));

  const std::string live = (folder / "live.sock").string();
  auto first = IpcServer::bind(live);
  spin(first);
  auto again = IpcServer::bind(live);  // a live server keeps its path
  spin(again);
  EXPECT_THROW(again.value(), BridgeTextError);

  // A socket file nobody listens on any more is ours to replace.
  const std::string stale = (folder / "stale.sock").string();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, stale.c_str(), sizeof address.sun_path - 1);
  // Bound but never listening. Closing the descriptor doesn't remove the file, so a dead socket
  // stays at the path.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  auto replaced = IpcServer::bind(stale);
  spin(replaced);
  EXPECT_NO_THROW(replaced.value());
  auto c1 = first.value()->close();
  auto c2 = replaced.value()->close();
  spin(c1);
  spin(c2);
  fs::remove_all(folder);
}

// The socket is staged at path + ".XXXXXX/s" before it moves into place: a path whose staging name
// fits a socket address binds, one byte longer is refused up front with the reason.
TEST(QuorBridgeTest, APathBindsWhenItsStagingNameFits) {
  ensureInit();
  const auto folder = scratch();
  // One byte goes to the terminator and nine to the staging suffix. With Linux's 108-byte sun_path
  // that leaves 98 for the path itself.
  const size_t room = sizeof(sockaddr_un{}.sun_path) - 1 - std::string(".XXXXXX/s").size();
  const std::string base = folder.string() + "/";
  // Leaves space for ".sock" and at least one filler letter, so the subtraction below can't wrap
  // around.
  ASSERT_LT(base.size() + 6, room);
  struct Case {
    size_t length;
    bool binds;
  };
  // The last case is nine bytes over: the path alone would still fit an address, but its staging
  // name doesn't, so it is refused too.
  for (const Case& c : {Case{room, true}, Case{room + 1, false}, Case{room + 9, false}}) {
    SCOPED_TRACE(c.length);
    // Pads the name to the exact length. With the base "/tmp/twq_abcdef/" of 16 bytes, a length of
    // 98 takes 77 letters: 16 + 77 + 5.
    std::string path = base + std::string(c.length - base.size() - 5, 'p') + ".sock";
    ASSERT_EQ(path.size(), c.length);
    auto bound = IpcServer::bind(path);
    spin(bound);
    if (!c.binds) {
      try {
        bound.value();
        ADD_FAILURE() << "bound " << path;
      } catch (const BridgeTextError& e) {
        EXPECT_NE(std::string(e.what()).find("too long"), std::string::npos) << e.what();
      }
      EXPECT_FALSE(fs::exists(path));
      continue;
    }
    auto server = bound.value();
    // Connecting by the final path shows that the socket still answers after its move from the
    // staging name.
    EXPECT_TRUE(canConnect(path));
    auto closing = server->close();
    spin(closing);
  }
  // Nothing staged is left behind.
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tw::quor
