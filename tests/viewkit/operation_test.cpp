// Operation: one view-model operation through safeRun, with its own running and error state:
// one run at a time, the user-facing failure kept until the next run, nothing touched after the
// operation is gone.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/global_state.h"
#include "viewkit/operation.h"

namespace tw::ui {
namespace {

// Checks an operation's running state, result, error and signals against tasks that the tests
// finish by hand. Promises hold a task open and the virtual scheduler carries its end back to the
// operation. The messenger here only records, giving errors and plain notices the same prefix, and
// the fixture puts it in the global state for the length of a test.
struct Notices : UserMessenger {
  std::vector<std::string> shown;
  void showErrorNotifier(const std::string& text) override { shown.push_back("notice: " + text); }
  void showNotifier(const std::string& text) override { shown.push_back("notice: " + text); }
  void showAlert(const std::string& title, const std::string& text) override {
    shown.push_back("alert: " + title + ": " + text);
  }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

struct Operations : ::testing::Test {
  async::VirtualScheduler scheduler;
  Notices notices;
  // Member initializers run before the constructor's body, so this keeps the old messenger before
  // it is replaced. The destructor puts it back, and the global pointer never outlives the
  // recorder.
  UserMessenger* previous = globalState().messenger;
  Operations() { globalState().messenger = &notices; }
  ~Operations() override { globalState().messenger = previous; }
};

async::Future<void> failWith(const char* text) {
  return async::makeFailedFuture<void>(std::runtime_error(text));
}

TEST_F(Operations, RunsOneAtATimeAndKeepsItsFailureUntilTheNextRun) {
  Operation op;
  QSignalSpy running(&op, &Operation::runningChanged);
  QSignalSpy finished(&op, &Operation::finished);
  // The unfulfilled promise keeps the first run going until setValue(), so the second run is sure
  // to meet it.
  async::Promise<void> gate;
  auto first = op.run([&] { return gate.future(); });
  EXPECT_TRUE(op.running());
  int started = 0;
  auto second = op.run([&] {
    ++started;
    return async::makeReadyFuture();
  });
  scheduler.runUntilIdle();
  EXPECT_EQ(started, 0) << "a second run while one runs is refused";
  // The refused run still ends: its future is ready with false, and its task was never called.
  EXPECT_TRUE(second.isReady() && !second.value());
  gate.setValue();
  scheduler.runUntilIdle();
  EXPECT_FALSE(op.running());
  EXPECT_TRUE(first.value());
  // One change to running and one back. The refused run adds none.
  EXPECT_EQ(running.count(), 2);
  ASSERT_EQ(finished.count(), 1);
  EXPECT_TRUE(finished.at(0).at(0).toBool());

  Operation::Options alert;
  alert.title = "Save";
  // With silence off the failure comes as an alert under the title. The default options, used in
  // the test below, give a notice.
  alert.silence = false;
  auto failed = op.run([] { return failWith("disk full"); }, alert);
  scheduler.runUntilIdle();
  EXPECT_FALSE(failed.value());
  EXPECT_TRUE(op.failed());
  EXPECT_EQ(op.error(), "disk full");
  EXPECT_EQ(notices.shown, (std::vector<std::string>{"alert: Save: disk full"}))
      << "shown as safeRun shows it";
  // Index 1 is the failed run. The refused one sent no signal, so the first success is at index 0.
  EXPECT_FALSE(finished.at(1).at(0).toBool());

  async::Promise<void> next;
  (void)op.run([&] { return next.future(); });
  EXPECT_FALSE(op.failed()) << "a new run clears the last failure";
  next.setValue();
  scheduler.runUntilIdle();
  op.clearError();
  EXPECT_TRUE(op.error().isEmpty());
}

TEST_F(Operations, AnOperationGoneBeforeItsTaskEndsIsLeftAlone) {
  auto op = std::make_unique<Operation>();
  async::Promise<void> late;
  auto pending = op->run([&] { return late.future(); });
  // The operation goes while its task is still open. The promise is a separate local, so the task
  // can fail afterwards.
  op.reset();
  late.setError(std::make_exception_ptr(std::runtime_error("offline")));
  scheduler.runUntilIdle();
  EXPECT_TRUE(pending.isReady());
  // The caller's future ends with false even though the operation that made it is gone.
  EXPECT_FALSE(pending.value());
  EXPECT_EQ(notices.shown, (std::vector<std::string>{"notice: offline"}))
      << "the failure still reaches the user";
}

}  // namespace
}  // namespace tw::ui
