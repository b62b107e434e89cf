// A virtual clock with the native library loaded and a worker pool, for the syntax and folding
// tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

namespace tw::penwright::test {

class NativeTest : public testing::Test {
 protected:
  NativeTest() {
    if (!quor::isQuorLibInitialized()) await(quor::QuorLib::init());
  }

  template <class T>
  T await(async::Future<T> f) {
    scheduler.runUntilIdle();
    if (!f.isReady()) throw std::runtime_error("the future did not complete");
    if constexpr (std::is_void_v<T>)
      f.value();
    else
      return f.value();
  }

  InstalledService<async::WorkerPool> pool{2, "tw-syntax-test"};
  async::VirtualScheduler scheduler;
};

}  // namespace tw::penwright::test
