// SharedList<T>: an immutable list shared between copies, so a holder of 200,000 rules copies in
// O(1).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace tw {

// Read like a const std::vector; an edit builds a new vector and wraps it. Equal when both
// share one vector or their elements are equal.
template <class T>
class SharedList {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;
  using size_type = std::size_t;

  SharedList() : items_(none()) {}
  SharedList(std::vector<T> items)  // NOLINT(google-explicit-constructor): a list is a vector
      : items_(std::make_shared<const std::vector<T>>(std::move(items))) {}
  SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}

  const std::vector<T>& items() const { return *items_; }
  operator const std::vector<T>&() const { return *items_; }  // NOLINT(google-explicit-constructor)
  const_iterator begin() const { return items_->begin(); }
  const_iterator end() const { return items_->end(); }
  std::size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  const T& operator[](std::size_t i) const { return (*items_)[i]; }
  const T& at(std::size_t i) const { return items_->at(i); }
  const T& front() const { return items_->front(); }
  const T& back() const { return items_->back(); }

  bool operator==(const SharedList& o) const { return items_ == o.items_ || *items_ == *o.items_; }
  bool operator==(const std::vector<T>& o) const { return *items_ == o; }

 private:
  static const std::shared_ptr<const std::vector<T>>& none() {
    static const auto nothing = std::make_shared<const std::vector<T>>();
    return nothing;
  }
  std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace tw
