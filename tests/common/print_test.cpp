// CommonPrint: the "[APP] " prefix, the level, the sink hook and the async layer's routing.
#include "base/common_print.h"
#include "platform/async/log_sink.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Sends messages through the process-wide commonPrint() and checks what its printer and its sink
// receive, both for direct calls and for messages from the async layer. Each test installs its own
// lambdas, which write to local vectors or discard the line, and clears them with {} before the
// checks, so nothing later calls into a vector that is gone.
TEST(CommonPrint, PrefixLevelsAndSink) {
  std::vector<std::string> printed;
  std::vector<std::pair<std::string, LogLevel>> sunk;
  commonPrint().setPrinter([&](const std::string& line) { printed.push_back(line); });
  // No sink is set yet, so this line reaches the printer only; that is why four lines are printed
  // but two are sunk.
  commonPrint().log("before init");
  commonPrint().setSink(
      [&](const std::string& line, LogLevel level) { sunk.emplace_back(line, level); });
  commonPrint().log("hello");
  commonPrint().log("careful", LogLevel::warning);
  // An exception from the sink must not leave log, and the line must still be printed.
  commonPrint().setSink(
      [](const std::string&, LogLevel) { throw std::runtime_error("sink broke"); });
  commonPrint().log("still fine");
  commonPrint().setSink({});
  commonPrint().setPrinter({});
  EXPECT_EQ(printed, (std::vector<std::string>{"[APP] before init", "[APP] hello", "[APP] careful",
                                               "[APP] still fine"}));
  ASSERT_EQ(sunk.size(), 2u);
  EXPECT_EQ(sunk[0], std::make_pair(std::string("[APP] hello"), LogLevel::info));
  EXPECT_EQ(sunk[1], std::make_pair(std::string("[APP] careful"), LogLevel::warning));
}

TEST(CommonPrint, AsyncLayerLogsThroughIt) {
  std::vector<std::pair<std::string, LogLevel>> sunk;
  commonPrint().setPrinter([](const std::string&) {});
  commonPrint().setSink(
      [&](const std::string& line, LogLevel level) { sunk.emplace_back(line, level); });
  // Has to come before the async calls below, whose messages are expected in the sink.
  CommonPrint::installAsAsyncLogger();
  async::logMessage(async::LogSeverity::warning, "Scheduled task x failed: y");
  // Only returns the exception's text and logs nothing, so two sunk lines remain.
  EXPECT_EQ(async::describeError(std::make_exception_ptr(std::runtime_error("boom"))), "boom");
  // A failure nobody awaited ends in the one uncaught-error line.
  async::reportUnhandledError(std::make_exception_ptr(std::runtime_error("lost")));
  commonPrint().setSink({});
  commonPrint().setPrinter({});
  ASSERT_EQ(sunk.size(), 2u);
  EXPECT_EQ(sunk[0].first, "[APP] Scheduled task x failed: y");
  EXPECT_EQ(sunk[0].second, LogLevel::warning);
  // The stack is where the failure was reported, one frame a line.
  EXPECT_EQ(sunk[1].first.rfind("[APP] exception: lost stack: #0 ", 0), 0u) << sunk[1].first;
  EXPECT_EQ(sunk[1].second, LogLevel::warning);
}

}  // namespace
}  // namespace tw
