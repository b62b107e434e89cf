// Worker threads of the pool.
#include "platform/async/worker_pool.h"
#include "platform/async/installed.h"

#include <pthread.h>

#include <algorithm>

namespace tw::async {

WorkerPool::WorkerPool(std::size_t threads, std::string name) : name_(std::move(name)) {
  if (threads == 0) threads = std::max<std::size_t>(2, std::thread::hardware_concurrency());
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    threads_.emplace_back([this] { loop(); });
    // Linux thread names are limited to 15 characters.
    pthread_setname_np(threads_.back().native_handle(), name_.substr(0, 15).c_str());
  }
}

WorkerPool::~WorkerPool() {
  std::deque<Callback> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  ready_.notify_all();
  for (auto& t : threads_) t.join();
  // `dropped` goes here: its promises break and their external-work marks end.
}

WorkerPool& WorkerPool::shared() { return Installed<WorkerPool>::require("the worker pool"); }

void WorkerPool::enqueue(Callback job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
}

void WorkerPool::loop() {
  while (true) {
    Callback job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace tw::async
