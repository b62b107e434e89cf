// Worker threads of the pool.
#include "platform/async/worker_pool.h"
#include "platform/async/installed.h"

#include <pthread.h>

#include <algorithm>

namespace tw::async {

// Runs queued callbacks on threads that repeat the same loop over one queue: the workers share
// queue_, and the lane thread takes from lane_. enqueue wakes one waiter for its job, while stop
// sets the flag that ends the loop and wakes them all. Jobs run outside the queue's lock, so a job
// may enqueue more work. The destructor stops both queues before it joins a thread.
WorkerPool::WorkerPool(std::size_t threads, std::string name) : name_(std::move(name)) {
  // hardware_concurrency may return 0 when the number is unknown; the minimum of 2 covers that
  // too.
  if (threads == 0) threads = std::max<std::size_t>(2, std::thread::hardware_concurrency());
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    threads_.emplace_back([this] { loop(queue_); });
    // Linux thread names are limited to 15 characters.
    pthread_setname_np(threads_.back().native_handle(), name_.substr(0, 15).c_str());
  }
}

WorkerPool::~WorkerPool() {
  stop(queue_);
  stop(lane_);
  for (auto& t : threads_) t.join();
  // Without a lane job the thread was never started, and joining it would throw.
  if (laneThread_.joinable()) laneThread_.join();
}

void WorkerPool::startLane() {
  laneThread_ = std::thread([this] { loop(lane_); });
  // Ten characters of the name plus the five of the suffix stay within 15; "tw-worker" gives
  // "tw-worker-lane".
  pthread_setname_np(laneThread_.native_handle(), (name_.substr(0, 10) + "-lane").c_str());
}

void WorkerPool::stop(Queue& queue) {
  std::deque<Callback> dropped;
  {
    std::lock_guard lock(queue.mutex);
    queue.stopping = true;
    dropped.swap(queue.jobs);
  }
  queue.ready.notify_all();
  // `dropped` goes here: its promises break and their external-work marks end.
}

WorkerPool& WorkerPool::shared() { return Installed<WorkerPool>::require("the worker pool"); }

void WorkerPool::enqueue(Queue& queue, Callback job) {
  {
    std::lock_guard lock(queue.mutex);
    queue.jobs.push_back(std::move(job));
  }
  queue.ready.notify_one();
}

void WorkerPool::loop(Queue& queue) {
  while (true) {
    Callback job;
    {
      std::unique_lock lock(queue.mutex);
      queue.ready.wait(lock, [&queue] { return queue.stopping || !queue.jobs.empty(); });
      // Tested before a job is taken, because stop ends the wait with an empty queue, where
      // front() would be undefined.
      if (queue.stopping) return;
      job = std::move(queue.jobs.front());
      queue.jobs.pop_front();
    }
    job();
  }
}

}  // namespace tw::async
