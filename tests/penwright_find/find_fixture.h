// A virtual clock, a worker pool and the native library, with one controller over a text.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "penwright/controller.h"
#include "penwright/document.h"
#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

namespace tw::penwright::test {

// The clock, the workers and the native library, ready before any controller is made.
class NativeBase : public testing::Test {
 protected:
  NativeBase() {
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

  InstalledService<async::WorkerPool> pool{2, "tw-find-test"};
  async::VirtualScheduler scheduler;
};

class FindTest : public NativeBase {
 protected:
  void open(const QString& text) {
    auto doc = await(PenwrightDocument::fromText(text));
    controller.load(*doc);
    doc->dispose();
  }

  PenwrightController controller;
};

}  // namespace tw::penwright::test
