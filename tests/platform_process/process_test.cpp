// The real process runner against small system programs, and the recording fake under virtual time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/async/async.h"
#include "platform/process/fake_process_runner.h"
#include "platform/process/qt_process_runner.h"

using namespace tw::process;
using namespace std::chrono_literals;
using tw::async::Future;

namespace {

// Each test gets a new scheduler and runner. The scheduler is declared first, so it outlives the
// runner.
class QtRunnerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so an existing one is used as it is.
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
  template <class T>
  void waitFor(const Future<T>& f) {
    QEventLoop loop;
    f.onDone([&](const Future<T>&) { loop.quit(); });
    auto guard = sched.timer(30s, [&] { loop.quit(); });
    if (!f.isReady()) loop.exec();
    guard.cancel();
  }
  tw::async::QtScheduler sched;
  QtProcessRunner runner;
};

}  // namespace

TEST_F(QtRunnerTest, CollectsExitCodeAndBothStreams) {
  auto f = runner.run({"/bin/sh", "-c", "printf out; printf err >&2; exit 3"});
  waitFor(f);
  // A nonzero exit code is an ordinary result and not an exception. Here printf adds no newline,
  // so both texts match exactly.
  EXPECT_EQ(f.value(), (ProcessResult{3, "out", "err", false}));
}

TEST_F(QtRunnerTest, ArgumentsAreNotInterpretedByAShell) {
  auto f =
      runner.run({"/bin/echo", "$HOME; rm -rf /tmp/x", "`id`"}, {.environment = {{"TW_X", "1"}}});
  waitFor(f);
  EXPECT_EQ(f.value().stdoutText, "$HOME; rm -rf /tmp/x `id`\n");
}

TEST_F(QtRunnerTest, StdinAndWorkingDirectory) {
  // Here cat ends only at the end of its input, so the runner must close stdin after writing the
  // text. The first output line comes from pwd and shows the working directory.
  auto f = runner.run({"/bin/sh", "-c", "pwd; cat"}, {.workingDirectory = "/", .stdinText = "fed"});
  waitFor(f);
  EXPECT_EQ(f.value().stdoutText, "/\nfed");
}

TEST_F(QtRunnerTest, StartFailureAndTimeout) {
  auto missing = runner.run({"/nonexistent/tarnwick-tool"});
  waitFor(missing);
  EXPECT_THROW(missing.value(), ProcessStartError);
  // An empty argv has to fail at once, because nothing turns the event loop before the value is
  // read.
  EXPECT_THROW(runner.run({}).value(), ProcessStartError);

  // The program would sleep for 30 s, so only the 20 ms timeout can give this failure.
  auto slow = runner.run({"/bin/sleep", "30"}, {.timeout = 20ms});
  waitFor(slow);
  EXPECT_THROW(slow.value(), ProcessTimeoutError);
}

TEST(FakeProcessRunner, ScriptsPerArgvAndRecordsCalls) {
  tw::async::VirtualScheduler s;
  FakeProcessRunner fake;
  const Argv list{"networksetup", "-listallnetworkservices"};
  fake.answer(list, "Wi-Fi\n");
  // Answers for the same argv form a queue: the first call gets "Wi-Fi", the second gets exit code
  // 1, and further calls repeat that last entry.
  fake.answer(list, ProcessResult{1, "", "busy", false});
  fake.failToStart({"osascript"});

  auto a = fake.run(list);
  auto b = fake.run(list);
  auto c = fake.run(list);  // the last script stays
  auto d = fake.run({"osascript"});
  // A command without a script fails with a message that names it, so a test cannot hang on it.
  // The call is still recorded, as the last check shows.
  auto e = fake.run({"unexpected", "cmd"});
  EXPECT_EQ(a.value().stdoutText, "Wi-Fi\n");
  EXPECT_EQ(b.value().exitCode, 1);
  EXPECT_EQ(c.value().stderrText, "busy");
  EXPECT_THROW(d.value(), ProcessStartError);
  try {
    e.value();
    FAIL();
  } catch (const ProcessStartError& err) {
    EXPECT_NE(std::string(err.what()).find("no scripted answer for unexpected cmd"),
              std::string::npos);
  }
  EXPECT_EQ(fake.callCount(list), 3u);
  EXPECT_EQ(fake.argvs().back(), (Argv{"unexpected", "cmd"}));
}

TEST(FakeProcessRunner, PendingCallsResolveInOrderOrTimeOutOnVirtualTime) {
  tw::async::VirtualScheduler s;
  FakeProcessRunner fake;
  const Argv route{"route", "-n", "get", "default"};
  // Calls with this argv stay open from now on, until they are resolved, rejected or timed out.
  fake.hold(route);
  auto first = fake.run(route);
  auto second = fake.run(route);
  auto timed = fake.run(route, {.timeout = 5s});
  EXPECT_EQ(fake.pendingCount(route), 3u);
  EXPECT_TRUE(fake.resolve(route, ProcessResult{0, "gateway: 10.0.0.1", "", false}));
  // Resolve and reject each take the oldest open call, so the first call gets the result, the
  // second gets the error, and the third is left to its timeout.
  EXPECT_TRUE(fake.reject(route, std::make_exception_ptr(std::runtime_error("gone"))));
  EXPECT_EQ(first.value().stdoutText, "gateway: 10.0.0.1");
  EXPECT_THROW(second.value(), std::runtime_error);
  s.advance(4999ms);
  EXPECT_FALSE(timed.isReady());
  s.advance(1ms);
  EXPECT_THROW(timed.value(), ProcessTimeoutError);
  EXPECT_EQ(fake.pendingCount(route), 0u);
  // With no open call left there is nothing to complete, which is reported as false.
  EXPECT_FALSE(fake.resolve(route, {}));
}

TEST(DescribeArgv, QuotesForDisplay) {
  EXPECT_EQ(describeArgv({"networksetup", "-setwebproxy", "Wi-Fi 2", "127.0.0.1", "7890"}),
            "networksetup -setwebproxy 'Wi-Fi 2' 127.0.0.1 7890");
  // A quote inside a word closes the quoted part, adds an escaped quote and opens it again, so
  // it's is shown as 'it'\''s'. An empty argument appears as two quotes, otherwise it would vanish
  // from the text.
  EXPECT_EQ(describeArgv({"echo", "it's", ""}), "echo 'it'\\''s' ''");
}
