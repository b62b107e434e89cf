#include "database/writes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"

namespace tw::db::test {
namespace {

TEST(WritesTest, RereadRunsOnceAfterTheLastOverlappingWrite) {
  async::VirtualScheduler scheduler;
  int rereads = 0;
  Writes writes([&] { ++rereads; });
  async::Promise<void> a, b;
  writes.track([&] { return a.future(); });
  writes.track([&] { return b.future(); }).ignore();  // its failure is the point, not a leak
  EXPECT_FALSE(writes.admit());
  a.setValue();
  scheduler.runUntilIdle();
  EXPECT_EQ(rereads, 0);
  b.setException(std::runtime_error("x"));
  scheduler.runUntilIdle();
  EXPECT_EQ(rereads, 1);
  EXPECT_TRUE(writes.admit());
  // A write that dropped no event re-reads nothing.
  writes.track([] { return async::makeReadyFuture(); });
  scheduler.runUntilIdle();
  EXPECT_EQ(rereads, 1);
}

}  // namespace
}  // namespace tw::db::test
