// The real runner and stand-in core against what another local user can plant (a library in a
// shared working folder, files in the data folder, names in /tmp) and against a core that
// ignores SIGTERM.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../runner_e2e/runner_host.h"

namespace {

namespace fs = std::filesystem;
using tw::test::bin;
using tw::test::coresOf;
using tw::test::Host;
using tw::test::readFile;

constexpr uid_t kOtherUser = 65534;  // nobody

// QCoreApplication keeps references to argc and argv, so both must live as long as the static
// application object.
int argcStub = 1;
char arg0[] = "test_process_guards_e2e";
char* argvStub[] = {arg0, nullptr};

// A failed stat gives 0, which cannot pass for the expected 0700. The mask keeps the set-id and
// sticky bits, so a stray one fails the comparison too.
mode_t modeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The core's one argument: its socket path.
std::string socketArgumentOf(pid_t core) {
  // The kernel separates arguments with NUL bytes. For "core\0/run/x.sock\0" the first NUL is at
  // 4, and the C string from 5 ends at the next NUL, giving "/run/x.sock".
  const std::string cmdline = readFile(fs::path("/proc") / std::to_string(core) / "cmdline");
  const auto first = cmdline.find('\0');
  if (first == std::string::npos) return {};
  return std::string(cmdline.c_str() + first + 1);
}

// Gone, or only a zombie waiting for whoever adopted it.
bool ended(pid_t pid) {
  // The line reads like "123 (name) S 1 ...". The name may itself hold parentheses, so the last
  // ')' is the one to search for, and the state letter stands two characters after it.
  const std::string stat = readFile(fs::path("/proc") / std::to_string(pid) / "stat");
  const auto close = stat.rfind(')');
  return stat.empty() ||
         (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z');
}

// Waits up to 20 seconds while running the event loop, so that Qt can go on handling the host
// process. The last call decides the result, even when the deadline has passed.
bool waitEnded(pid_t pid) {
  QDeadlineTimer deadline(20000);
  while (!ended(pid) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  return ended(pid);
}

class ProcessGuards : public ::testing::Test {
 protected:
  // A process may hold only one application object; the function's static makes it once, before
  // the first test.
  static void SetUpTestSuite() { static QCoreApplication app(argcStub, argvStub); }
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString data() const { return dir.filePath(QStringLiteral("data")); }
  // at() names something inside the client's data folder; path() names something beside it in the
  // temporary folder, where traces and markers stay out of the client's data.
  fs::path at(const char* name) const { return fs::path(data().toStdString()) / name; }
  fs::path path(const char* name) const { return fs::path(dir.path().toStdString()) / name; }
  QProcessEnvironment traced() const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("TARNWICK_CORE_TRACE"), dir.filePath(QStringLiteral("trace.jsonl")));
    return env;
  }
  // The trace file carries over from one host to the next in a test, so it must be removed before
  // a second host is judged by it.
  bool coreWasInitialised() const {
    return readFile(path("trace.jsonl")).find("\"initClash\"") != std::string::npos;
  }

  QTemporaryDir dir;
};

TEST_F(ProcessGuards, ALibraryPlantedInTheWorkingFolderIsNotLoaded) {
  // A folder every user may write to, where the user happens to start the client.
  const fs::path shared = path("shared");
  const fs::path planted = shared / "quor" / "target" / "release" / "libquor_api.so";
  fs::create_directories(planted.parent_path());
  fs::copy_file(TW_PLANTED_LIBRARY, planted);
  QProcessEnvironment env;
  // The planted library writes this file from its constructor, so merely loading it leaves proof
  // and no function of it need be called.
  env.insert(QStringLiteral("TW_PLANTED_MARKER"), dir.filePath(QStringLiteral("planted-ran")));

  Host host(data(), {}, env, QString::fromStdString(shared.string()));
  ASSERT_TRUE(host.waitForLine("start-up finished")) << host.output();
  // Means something only after start-up has finished; before that the library might just not have
  // been looked for yet.
  EXPECT_FALSE(fs::exists(path("planted-ran"))) << "the planted library ran";
}

TEST_F(ProcessGuards, UnderAGroupUmaskTheDataFolderIsOwnerOnly) {
  // With 002 a folder made with the usual 0777 comes out as 0775, open to the group. The mask
  // belongs to the process, so it must be set before the host starts.
  const mode_t before = ::umask(002);  // the host inherits it
  struct Case {
    const char* what;
    bool existing;
  };
  for (const Case& c : {Case{"a new folder", false}, Case{"a folder left open", true}}) {
    SCOPED_TRACE(c.what);
    if (c.existing) {
      // The first case left a 0700 folder. Starting again from 0775 makes the second case prove
      // that an existing folder is tightened.
      fs::remove_all(at(""));
      fs::create_directories(at(""));
      ::chmod(at("").c_str(), 0775);
    }
    Host host(data());
    ASSERT_TRUE(host.waitForLine("start-up finished")) << host.output();
    EXPECT_EQ(modeOf(at("")), 0700u);
    host.terminate();
    ASSERT_TRUE(host.waitForExit());
  }
  ::umask(before);
}

TEST_F(ProcessGuards, AFileAnotherUserPlacedInTheDataFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "handing a file to another user needs root";
  {
    // This host must have exited before the file is replaced, or it could write its own
    // preferences over the planted ones.
    Host first(data());  // makes the folder, the database and the preferences
    ASSERT_TRUE(first.waitForLine("start-up finished")) << first.output();
    first.terminate();
    ASSERT_TRUE(first.waitForExit());
  }
  // Another user's copy of the preferences, with their subscription in it.
  const std::string theirs = R"({"config":"{\"currentProfileId\":99}","version":1})";
  // The text is valid preferences, so the owner is the only ground for refusing it. The stream
  // closes at the end of the statement, before the owner changes.
  std::ofstream(at("shared_preferences.json")) << theirs;
  ASSERT_EQ(::chown(at("shared_preferences.json").c_str(), kOtherUser, kOtherUser), 0);

  QProcessEnvironment env = traced();
  env.insert(QStringLiteral("TARNWICK_SCREENSHOT"), dir.filePath(QStringLiteral("refused.png")));
  Host host(data(), {}, env);
  // Nothing asks this host to stop: a refused start has to end by itself.
  ASSERT_TRUE(host.waitForExit());
  EXPECT_NE(host.output().find("start-up failed: "), std::string::npos) << host.output();
  EXPECT_NE(host.output().find(at("shared_preferences.json").string()), std::string::npos);
  EXPECT_NE(host.output().find(" belongs to another user"), std::string::npos) << host.output();
  EXPECT_FALSE(coreWasInitialised()) << "the refused folder was used";
  EXPECT_EQ(readFile(at("shared_preferences.json")), theirs);  // refused, not changed
}

TEST_F(ProcessGuards, EveryPlantedTmpSocketNameLeavesTheCoreStarting) {
  // Another user takes every name the core's socket once had in /tmp.
  std::vector<fs::path> planted;
  for (int n = 0; n < 10000; ++n) {
    const fs::path name = "/tmp/TarnwickSocket_" + std::to_string(n) + ".sock";
    // O_EXCL fails on a name that already exists, even a symlink. Only files made here reach the
    // list, so the clean-up cannot delete someone else's.
    const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) continue;  // someone's own; left alone
    ::close(fd);
    // Without root the files stay with the current user but still occupy the names. A failed chown
    // is recorded without returning, so the file is still listed for removal.
    if (::geteuid() == 0 && ::chown(name.c_str(), kOtherUser, 0) != 0) ADD_FAILURE() << name;
    planted.push_back(name);
  }
  // A failed ASSERT returns from the test at once; the destructor removes the files on that way
  // out as well. It refers to the vector, which is declared earlier and so outlives it.
  struct Removed {
    std::vector<fs::path>& files;
    ~Removed() {
      for (const auto& file : files) ::unlink(file.c_str());
    }
  } removed{planted};
  const fs::path runtime = path("runtime");
  fs::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);

  struct Case {
    const char* what;
    QString runtimeDir;  // empty: unset
    fs::path expectedFolder;
  };
  // With a runtime folder the socket belongs there; without one it belongs in the data folder. In
  // neither case may it land directly in /tmp among the planted names.
  for (const Case& c :
       {Case{"the private runtime folder", QString::fromStdString(runtime.string()), runtime},
        Case{"no runtime folder", QString(), at("")}}) {
    SCOPED_TRACE(c.what);
    // Otherwise the second case would find the first core's "initClash" and pass without a core of
    // its own.
    fs::remove(path("trace.jsonl"));
    QProcessEnvironment env = traced();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), c.runtimeDir);
    Host host(data(), {}, env);
    ASSERT_TRUE(host.waitForLine("start-up finished")) << host.output();
    QDeadlineTimer deadline(20000);
    while (!coreWasInitialised() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(coreWasInitialised()) << host.output();
    const auto cores = coresOf(host.process().processId());
    ASSERT_EQ(cores.size(), 1u);
    const fs::path socket = socketArgumentOf(cores[0]);
    // The expected data path ends in a slash and parent_path() does not, and the temporary folder
    // may be reached through a symlink. Both sides are resolved so that only the real folder
    // counts.
    EXPECT_EQ(fs::weakly_canonical(socket.parent_path()), fs::weakly_canonical(c.expectedFolder))
        << socket;
    EXPECT_EQ(socket.filename().string().rfind("TarnwickSocket_", 0), 0u) << socket;
    host.terminate();
    ASSERT_TRUE(host.waitForExit());
  }
}

TEST_F(ProcessGuards, ACoreThatIgnoresSigtermDoesNotOutliveTheClient) {
  // A core stuck in its own work: it never connects, and SIGTERM does nothing to it.
  QProcessEnvironment env;
  env.insert(QStringLiteral("TARNWICK_CORE_IGNORE_SIGTERM"), QStringLiteral("1"));
  env.insert(QStringLiteral("TARNWICK_CORE_NO_CONNECT"), QStringLiteral("1"));
  Host host(data(), {}, env);
  // This core never connects, so the test looks for the process itself and does not wait for a
  // start-up line.
  QDeadlineTimer deadline(30000);
  std::vector<pid_t> cores;
  while ((cores = coresOf(host.process().processId())).empty() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  ASSERT_EQ(cores.size(), 1u) << host.output();

  host.terminate();
  ASSERT_TRUE(host.waitForExit());
  // The pid was taken while the host was alive; once the host is gone, its children can no longer
  // be found through it.
  EXPECT_TRUE(waitEnded(cores[0])) << "the core outlived the client";
  // When the expectation fails, the stuck core would otherwise stay behind after the test run.
  if (!ended(cores[0])) ::kill(cores[0], SIGKILL);
}

}  // namespace
