// FixedList: a list bounded to a capacity that drops its oldest entries; shared backing, change
// counter.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace tw {

// Values made by append/replace share one backing list and differ only by their change
// counter, so a state holder sees a "new" value without copying the entries; two values are
// equal when they share the backing list and the counter.
template <typename T>
class FixedList {
 public:
  explicit FixedList(size_t capacity = 0, std::vector<T> items = {})
      : capacity_(capacity), state_(std::make_shared<Shared>()) {
    state_->items = std::move(items);
    truncate();
  }

  size_t capacity() const { return capacity_; }
  size_t size() const { return state_->items.size(); }
  bool empty() const { return state_->items.empty(); }
  int changeCount() const { return counter_; }

  // Adds at the end, then drops from the front until within the capacity (0 = unbounded).
  void add(T item) {
    state_->items.push_back(std::move(item));
    truncate();
    state_->snapshot.reset();
  }

  // add, then a new value over the same backing list with the counter raised.
  FixedList append(T item) {
    add(std::move(item));
    return next();
  }

  // Writes each item at its index (indexes outside the list are ignored).
  FixedList replace(const std::map<size_t, T>& changes) {
    for (const auto& [index, item] : changes) {
      if (index < state_->items.size()) state_->items[index] = item;
    }
    state_->snapshot.reset();
    return next();
  }

  void clear() {
    state_->items.clear();
    state_->snapshot.reset();
  }

  // A value with the same capacity over a copy of the items, counter 0.
  FixedList copyWith() const { return FixedList(capacity_, state_->items); }

  // Oldest first; built on first use and kept until the next change.
  std::shared_ptr<const std::vector<T>> list() const {
    if (!state_->snapshot) state_->snapshot = std::make_shared<const std::vector<T>>(state_->items);
    return state_->snapshot;
  }

  const T& operator[](size_t index) const { return state_->items[index]; }
  const T& back() const { return state_->items.back(); }

  bool operator==(const FixedList& other) const {
    return state_ == other.state_ && counter_ == other.counter_;
  }

 private:
  struct Shared {
    std::vector<T> items;
    std::shared_ptr<const std::vector<T>> snapshot;
  };

  FixedList(size_t capacity, std::shared_ptr<Shared> state, int counter)
      : capacity_(capacity), state_(std::move(state)), counter_(counter) {}

  FixedList next() const { return FixedList(capacity_, state_, counter_ + 1); }

  void truncate() {
    auto& items = state_->items;
    if (capacity_ > 0 && items.size() > capacity_) {
      items.erase(items.begin(),
                  items.begin() + static_cast<std::ptrdiff_t>(items.size() - capacity_));
    }
  }

  size_t capacity_;
  std::shared_ptr<Shared> state_;
  int counter_ = 0;
};

}  // namespace tw
