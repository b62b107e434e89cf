// Intrusive reference counts for library objects handed to the App as handles.
#pragma once

// The App holds a handle as a bare address plus one count; it raises the count for
// each call that passes the handle, and the call drops it when done. Every live
// object of a handle type is also listed in a registry, so an address the App got
// wrong becomes a panic reply instead of a wild pointer.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace quor::bridge {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void retain() { count_.fetch_add(1, std::memory_order_relaxed); }
  void release() {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

 protected:
  virtual ~RefCounted() = default;

 private:
  std::atomic<int> count_{1};
};

// Owns one count of a RefCounted object.
template <class T>
class Ref {
 public:
  Ref() = default;
  static Ref adopt(T* object) { return Ref(object); }
  static Ref share(T* object) {
    if (object) object->retain();
    return Ref(object);
  }
  Ref(const Ref& other) : object_(other.object_) {
    if (object_) object_->retain();
  }
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_) object_->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Gives the count to the caller (for a handle returned to the App).
  T* leak() { return std::exchange(object_, nullptr); }

 private:
  explicit Ref(T* object) : object_(object) {}
  T* object_ = nullptr;
};

// The live objects of one handle type.
template <class T>
class HandleRegistry {
 public:
  static HandleRegistry& instance() {
    static auto* registry = new HandleRegistry;  // never destroyed: handles may outlive statics
    return *registry;
  }
  void add(const T* object) {
    std::lock_guard lock(mutex_);
    live_.insert(object);
  }
  void remove(const T* object) {
    std::lock_guard lock(mutex_);
    live_.erase(object);
  }
  T* checked(std::uint64_t address) const {
    auto* object = reinterpret_cast<T*>(static_cast<std::uintptr_t>(address));
    std::lock_guard lock(mutex_);
    if (!live_.count(object)) throw std::invalid_argument("unknown or released handle");
    return object;
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_set<const T*> live_;
};

}  // namespace quor::bridge
