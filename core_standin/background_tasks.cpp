/*
 * Gives each piece of work its own thread, reaps finished ones whenever new work arrives, and at
 * destruction refuses more and joins the rest.
 */
#include "background_tasks.h"

#include <cstdio>
#include <exception>

namespace standin {

BackgroundTasks::~BackgroundTasks() {
  stopping_ = true;
  std::list<Task> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(tasks_);
  }
  for (auto& task : all)
    if (task.thread.joinable()) task.thread.join();
}

void BackgroundTasks::reap() {
  for (auto it = tasks_.begin(); it != tasks_.end();) {
    if (it->done) {
      it->thread.join();
      it = tasks_.erase(it);
    } else {
      ++it;
    }
  }
}

void BackgroundTasks::run(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  reap();
  // std::list keeps a Task at its address through later insertions, other erasures and the
  // destructor's swap, so the thread's reference holds.
  Task& task = tasks_.emplace_back();
  task.thread = std::thread([&task, work = std::move(work)] {
    try {
      work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "TarnwickCore: a background task failed: %s\n", e.what());
    }
    task.done = true;
  });
}

}  // namespace standin
