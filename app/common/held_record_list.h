// HeldRecordList: what a monitoring page shows of a bounded runtime list. While following the end
// it is the runtime list itself; while the user reads older entries it keeps those the runtime
// list dropped at its head, up to a limit. Entries are matched by sequence number, never by value:
// two equal log lines are two entries.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/fixed_list.h"
#include "common/list_ext.h"

namespace tw {

template <class T>
class HeldRecordList {
 public:
  explicit HeldRecordList(size_t limit) : limit_(limit) {}

  // The runtime list's current value; `following` is the page's follow-the-end flag.
  void update(const FixedList<T>& runtime, bool following) {
    std::vector<Entry> next = entriesOf(runtime);
    entries_ = following ? std::move(next)
                         : retainTrimmedHead(entries_, next, limit_,
                                             [](const Entry& e) { return e.sequence; });
    items_.reset();
  }

  size_t size() const { return entries_.size(); }
  std::uint64_t sequenceAt(size_t i) const { return entries_[i].sequence; }
  // The held records, oldest first; the same list until the next update.
  std::shared_ptr<const std::vector<T>> items() const {
    if (!items_) {
      auto out = std::make_shared<std::vector<T>>();
      out->reserve(entries_.size());
      for (const auto& e : entries_) out->push_back(e.value);
      items_ = std::move(out);
    }
    return items_;
  }

 private:
  struct Entry {
    std::uint64_t sequence;
    T value;
  };
  static std::vector<Entry> entriesOf(const FixedList<T>& runtime) {
    std::vector<Entry> out;
    out.reserve(runtime.size());
    const std::uint64_t first = runtime.firstSequence();
    for (size_t i = 0; i < runtime.size(); ++i) out.push_back(Entry{first + i, runtime[i]});
    return out;
  }

  size_t limit_;
  std::vector<Entry> entries_;
  mutable std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace tw
