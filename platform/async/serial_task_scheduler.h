// SerialTaskScheduler: runs asynchronous tasks strictly one after another, in call order.
#pragma once

#include "platform/async/task_pool.h"

namespace tw::async {

// A failing task fails only its own future; the next task starts after it either way.
class SerialTaskScheduler {
 public:
  SerialTaskScheduler() : pool_(1) {}

  template <class F>
  auto run(F task) {
    return pool_.run(std::move(task));
  }

  bool isIdle() const { return pool_.running() == 0; }
  std::size_t waiting() const { return pool_.waiting(); }

 private:
  TaskPool pool_;
};

}  // namespace tw::async
