/*
 * Runs submitted jobs on a fixed set of threads that share one locked queue. Shutdown lets the
 * threads drain that queue before they end, and a job submitted afterwards runs on its caller's
 * thread.
 */
#include "worker_pool.h"

namespace quor::bridge {

WorkerPool::WorkerPool(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() { shutdown(); }

WorkerPool& WorkerPool::shared() {
  // Enough for a bind, a close and a script at once; calls are short.
  static WorkerPool pool(4);
  return pool;
}

void WorkerPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      jobs_.push_back(std::move(job));
      wake_.notify_one();
      return;
    }
  }
  // The lock is released by now, so the job may itself call submit.
  job();
}

void WorkerPool::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  wake_.notify_all();
  // A job may be what calls shutdown; a thread cannot join itself, so that one is detached.
  for (auto& thread : threads_)
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
      thread.join();
    else if (thread.joinable())
      thread.detach();
}

void WorkerPool::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace quor::bridge
