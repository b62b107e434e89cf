/*
 * Drives InitErrorScreenState through fake operations, with a scheduler that the tests run by
 * hand. Clearing the data advances in stages: start it, settle, answer the dialog, settle, finish
 * the clear, settle. Between two stages a test can read the busy flag and the counts, or destroy
 * the state while work is still pending.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "pages/error/init_error_screen_state.h"
#include "platform/async/async.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

// Every operation recorded; the dialog's answer and the clear's outcome are left open for the test.
struct Screen {
  async::VirtualScheduler scheduler;
  std::vector<std::string> clipboard, snacks;
  int clears = 0, exits = 0;
  // Empty until the state calls the matching operation, which then makes a fresh promise. Tests
  // settle first so that this call has happened; going through an empty optional is undefined
  // behaviour.
  std::optional<async::Promise<bool>> confirm;
  std::optional<async::Promise<void>> clear;
  // Declared last so that it is destroyed first, while the scheduler, the promises and the records
  // that its operations write to still exist.
  std::unique_ptr<InitErrorScreenState> state;

  explicit Screen(std::string trace = "at main") {
    InitErrorScreenState::Operations ops;
    // The operations capture this, so a Screen must stay at one address for as long as its state
    // lives.
    ops.setClipboard = [this](const std::string& text) {
      clipboard.push_back(text);
      return async::makeReadyFuture();
    };
    ops.confirmClearData = [this] {
      confirm.emplace();
      return confirm->future();
    };
    ops.clearData = [this] {
      ++clears;
      clear.emplace();
      return clear->future();
    };
    ops.exit = [this] {
      ++exits;
      return async::makeReadyFuture();
    };
    ops.showSnackBar = [this](const std::string& text) { snacks.push_back(text); };
    state = std::make_unique<InitErrorScreenState>("database is locked", std::move(trace),
                                                   std::move(ops));
  }
  void settle() { scheduler.runUntilIdle(); }
};

TEST(InitErrorScreen, CopiesErrorAndTraceUnderTheirHeaders) {
  // The empty trace shows that its header is written even when nothing follows it.
  for (const std::string trace : {"at main\nat start", ""}) {
    Screen s(trace);
    auto copied = s.state->copyDetails();
    s.settle();
    ASSERT_TRUE(copied.isReady());
    copied.value();
    ASSERT_EQ(s.clipboard.size(), 1u);
    EXPECT_EQ(s.clipboard[0], "=== ERROR ===\ndatabase is locked\n\n=== STACK TRACE ===\n" + trace);
    EXPECT_EQ(s.snacks, std::vector<std::string>{"Copied successfully"});
  }
}

TEST(InitErrorScreen, CancellingTheConfirmationChangesNothing) {
  Screen s;
  s.state->clearData();
  s.settle();
  s.confirm->setValue(false);
  s.settle();
  EXPECT_EQ(s.clears, 0);
  EXPECT_EQ(s.exits, 0);
  EXPECT_FALSE(s.state->busy());
}

TEST(InitErrorScreen, ClearingIsBusyThenExitsOrShowsTheFailure) {
  Screen ok;
  ok.state->clearData();
  ok.settle();
  ok.confirm->setValue(true);
  ok.settle();
  EXPECT_TRUE(ok.state->busy());
  // The clear has started but not finished, and the exit must wait for it.
  EXPECT_EQ(ok.exits, 0);
  ok.clear->setValue();
  ok.settle();
  EXPECT_EQ(ok.exits, 1);

  Screen failed;
  failed.state->clearData();
  failed.settle();
  failed.confirm->setValue(true);
  failed.settle();
  failed.clear->setError(std::make_exception_ptr(std::runtime_error("permission denied")));
  failed.settle();
  EXPECT_FALSE(failed.state->busy()) << "the user may try again";
  EXPECT_EQ(failed.exits, 0);
  EXPECT_EQ(failed.snacks, std::vector<std::string>{"Couldn't clear the data: permission denied"});
}

TEST(InitErrorScreen, AFailureAfterTheScreenIsGoneIsSilent) {
  Screen s;
  s.state->clearData();
  s.settle();
  s.confirm->setValue(true);
  s.settle();
  // The clear is still pending here, so its error arrives when there is no state left to report
  // it.
  s.state.reset();
  s.clear->setError(std::make_exception_ptr(std::runtime_error("late")));
  s.settle();
  EXPECT_TRUE(s.snacks.empty());
}

TEST(InitErrorScreen, ExitIsBusyAtOnceAndCopyStillWorks) {
  Screen s;
  std::vector<bool> busy;
  s.state->setOnBusyChanged([&](bool b) { busy.push_back(b); });
  s.state->exit();
  // Nothing has settled yet, so both the busy flag and the call to the exit operation must come
  // before exit() returns.
  EXPECT_EQ(busy, std::vector<bool>{true});
  EXPECT_EQ(s.exits, 1);
  s.state->copyDetails();
  s.settle();
  EXPECT_EQ(s.clipboard.size(), 1u);
}

}  // namespace
}  // namespace tw
