#include "rope_handles.h"

#include <algorithm>
#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "../bridge/worker_pool.h"

namespace quor::rope {

namespace {

// A large text's tree is built on a library worker, so its nodes lie in that thread's allocator
// arena; freed, they stay resident there (an arena gives back only its top, and only past a
// threshold that climbs with the large buffers freed before). Once a megabyte of text is freed
// at once, the free pages of every arena go back to the system, on a worker: walking the arenas
// takes milliseconds the releasing thread need not wait for. Releases close together share a
// pass.
std::atomic<bool> returnPending{false};

void returnFreePages() {
#ifdef __GLIBC__
  if (returnPending.exchange(true)) return;
  bridge::WorkerPool::shared().submit([] {
    returnPending.store(false);
    malloc_trim(0);
  });
#endif
}

// Set while the library's pool lives: made after the pool, it is destroyed before it.
struct ReleaseHook {
  ReleaseHook() {
    bridge::WorkerPool::shared();
    Rope::setLargeReleaseHook(&returnFreePages);
  }
  ~ReleaseHook() { Rope::setLargeReleaseHook(nullptr); }
};

}  // namespace

RopeObject::RopeObject(Rope rope) : rope_(std::move(rope)) {
  static const ReleaseHook hook;
  bridge::HandleRegistry<RopeObject>::instance().add(this);
}

RopeObject::~RopeObject() { bridge::HandleRegistry<RopeObject>::instance().remove(this); }

UploadObject::UploadObject(std::uint64_t total) : total_(total) {
  // The total is the caller's word; reserve no more than a sane first piece.
  bytes_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(total, 64u << 20)));
  bridge::HandleRegistry<UploadObject>::instance().add(this);
}

UploadObject::~UploadObject() { bridge::HandleRegistry<UploadObject>::instance().remove(this); }

void UploadObject::push(const std::uint8_t* data, std::size_t size) {
  std::lock_guard lock(mutex_);
  bytes_.append(reinterpret_cast<const char*>(data), size);
}

std::string UploadObject::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(bytes_, {});
}

}  // namespace quor::rope
