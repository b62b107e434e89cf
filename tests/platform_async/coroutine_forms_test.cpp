// The coroutine forms the compiler rule in platform/async/async.h allows: each must keep working
// on both compilers, so a workaround never has to come back for them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/async.h"

namespace tw::async {
namespace {

using namespace std::chrono_literals;

Future<int> later(int v) {
  return delay(1ms).then([v] { return v; });
}

Future<int> sumWithTryAroundLoop(int throwAt) {
  int n = 0;
  try {
    for (int i = 0; i < 3; ++i) {
      n += co_await later(1);
      if (i == throwAt) throw std::runtime_error("stop");
    }
  } catch (const std::runtime_error&) {
    n = -n;
  }
  co_return n;
}

Future<bool> shortCircuit(bool first) { co_return first || co_await later(1) == 1; }

Future<int> bracedListInBody() {
  std::vector<std::string> names{"a", "b", "c"};
  const int extra = co_await later(2);
  co_return static_cast<int>(names.size()) + extra;
}

// The allowed way round the rule: the lambda with captures lives in a local first.
Future<int> lambdaBuiltBeforeAwait() {
  const std::string text(200, 'x');
  std::function<int()> size = [text] { return static_cast<int>(text.size()); };
  auto sized = later(0).then([size](int) { return size(); });
  co_return co_await sized;
}

TEST(CoroutineForms, WorkUnderVirtualTime) {
  VirtualScheduler scheduler;
  auto fullLoop = sumWithTryAroundLoop(-1);
  auto stoppedLoop = sumWithTryAroundLoop(1);
  auto shortTrue = shortCircuit(true);
  auto shortFalse = shortCircuit(false);
  auto braced = bracedListInBody();
  auto lambda = lambdaBuiltBeforeAwait();
  scheduler.advance(10ms);

  EXPECT_EQ(fullLoop.value(), 3);
  EXPECT_EQ(stoppedLoop.value(), -2);
  EXPECT_TRUE(shortTrue.value());
  EXPECT_TRUE(shortFalse.value());
  EXPECT_EQ(braced.value(), 5);
  EXPECT_EQ(lambda.value(), 200);
}

}  // namespace
}  // namespace tw::async
