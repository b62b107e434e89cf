// The library objects behind the RopeBridge and RopeUpload handles.
#pragma once

// A RopeObject serialises its rope's edits with a mutex; an asynchronous call takes a
// snapshot under it when the call is decoded, so the worker reads a fixed text while
// editing goes on (a snapshot shares the tree and costs O(1)).

#include <cstdint>
#include <mutex>
#include <string>

#include "../bridge/ref_counted.h"
#include "rope.h"

namespace quor::rope {

class RopeObject final : public bridge::RefCounted {
 public:
  explicit RopeObject(Rope rope);

  Rope snapshot() const {
    std::lock_guard lock(mutex_);
    return rope_;
  }
  // Runs f(Rope&) under the lock and returns its result.
  template <class F>
  auto with(F&& f) {
    std::lock_guard lock(mutex_);
    return f(rope_);
  }

 private:
  ~RopeObject() override;
  mutable std::mutex mutex_;
  Rope rope_;
};

class UploadObject final : public bridge::RefCounted {
 public:
  explicit UploadObject(std::uint64_t total);

  void push(const std::uint8_t* data, std::size_t size);
  // The received bytes, moved out; an upload is finished once.
  std::string take();
  std::uint64_t total() const { return total_; }

 private:
  ~UploadObject() override;
  std::mutex mutex_;
  std::uint64_t total_;
  std::string bytes_;
};

}  // namespace quor::rope
