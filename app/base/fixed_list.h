// FixedList: a list bounded to a capacity that drops its oldest entries; a shared ring buffer with
// sequence numbers and a change counter.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tw {

// Values made by append/replace share one backing list and differ only by their change
// counter, so a state holder sees a "new" value without copying the entries; two values are
// equal when they share the backing list and the counter.
//
// The backing list is a ring: an append over a full list overwrites the oldest slot, O(1).
// Every entry ever added has a sequence number (0, 1, 2, ... in order of addition), so a reader
// that remembers the last sequence it saw learns a change as "appended N, dropped M" without
// comparing entries: nextSequence() grows by the number appended, firstSequence() by the number
// dropped.
template <typename T>
class FixedList {
 public:
  explicit FixedList(size_t capacity = 0, std::vector<T> items = {})
      : capacity_(capacity), state_(std::make_shared<Shared>()) {
    for (auto& item : items) push(std::move(item));
  }

  size_t capacity() const { return capacity_; }
  size_t size() const { return state_->count; }
  bool empty() const { return state_->count == 0; }
  int changeCount() const { return counter_; }

  // Sequence number of the oldest entry held, and of the next entry to be added.
  std::uint64_t firstSequence() const { return state_->next - state_->count; }
  std::uint64_t nextSequence() const { return state_->next; }
  // Raised by every replace and clear of the backing list (not by appends).
  std::uint64_t rewriteCount() const { return state_->rewrites; }
  // The sequence numbers written by the latest replace, ascending.
  const std::vector<std::uint64_t>& lastReplaced() const { return state_->lastReplaced; }
  // True when both values read the same backing list.
  bool sharesBacking(const FixedList& other) const { return state_ == other.state_; }

  // Adds at the end, dropping the oldest entry when full (capacity 0 = unbounded).
  void add(T item) {
    push(std::move(item));
    state_->snapshot.reset();
  }

  // add, then a new value over the same backing list with the counter raised.
  FixedList append(T item) {
    add(std::move(item));
    return next();
  }
  // Every item added in order, one new value for the whole batch.
  FixedList appendAll(std::vector<T> items) {
    for (auto& item : items) push(std::move(item));
    state_->snapshot.reset();
    return next();
  }

  // Writes each item at its index (indexes outside the list are ignored).
  FixedList replace(const std::map<size_t, T>& changes) {
    auto& s = *state_;
    s.lastReplaced.clear();
    for (const auto& [index, item] : changes) {
      if (index >= s.count) continue;
      s.items[slot(index)] = item;
      s.lastReplaced.push_back(firstSequence() + index);
    }
    ++s.rewrites;
    s.snapshot.reset();
    return next();
  }

  void clear() {
    auto& s = *state_;
    s.items.clear();
    s.head = 0;
    // Sequence numbers continue, so a reader sees every old entry dropped.
    s.count = 0;
    s.lastReplaced.clear();
    ++s.rewrites;
    s.snapshot.reset();
  }

  // A value with the same capacity over a copy of the items, counter 0.
  FixedList copyWith() const { return FixedList(capacity_, *list()); }

  // Oldest first; built on first use and kept until the next change.
  std::shared_ptr<const std::vector<T>> list() const {
    if (!state_->snapshot) {
      std::vector<T> out;
      out.reserve(state_->count);
      for (size_t i = 0; i < state_->count; ++i) out.push_back((*this)[i]);
      state_->snapshot = std::make_shared<const std::vector<T>>(std::move(out));
    }
    return state_->snapshot;
  }

  // Index 0 is the oldest entry held.
  const T& operator[](size_t index) const { return state_->items[slot(index)]; }
  const T& back() const { return (*this)[state_->count - 1]; }
  // The entry of a sequence number; null when it was dropped or not yet added.
  const T* atSequence(std::uint64_t sequence) const {
    if (sequence < firstSequence() || sequence >= nextSequence()) return nullptr;
    return &(*this)[static_cast<size_t>(sequence - firstSequence())];
  }

  bool operator==(const FixedList& other) const {
    return state_ == other.state_ && counter_ == other.counter_;
  }

 private:
  struct Shared {
    std::vector<T> items;  // the ring; grows up to the capacity, then slots are reused
    size_t head = 0;       // slot of the oldest entry
    size_t count = 0;
    std::uint64_t next = 0;
    std::uint64_t rewrites = 0;
    std::vector<std::uint64_t> lastReplaced;
    std::shared_ptr<const std::vector<T>> snapshot;
  };

  FixedList(size_t capacity, std::shared_ptr<Shared> state, int counter)
      : capacity_(capacity), state_(std::move(state)), counter_(counter) {}

  FixedList next() const { return FixedList(capacity_, state_, counter_ + 1); }

  size_t slot(size_t index) const {
    const size_t n = state_->items.size();
    const size_t at = state_->head + index;
    return at < n ? at : at - n;
  }

  void push(T item) {
    auto& s = *state_;
    ++s.next;
    if (capacity_ == 0 || s.items.size() < capacity_) {
      // Still filling: the ring has not wrapped, so head is 0 and the end is free.
      s.items.push_back(std::move(item));
      ++s.count;
      return;
    }
    s.items[s.head] = std::move(item);
    s.head = s.head + 1 == s.items.size() ? 0 : s.head + 1;
  }

  size_t capacity_;
  std::shared_ptr<Shared> state_;
  int counter_ = 0;
};

}  // namespace tw
