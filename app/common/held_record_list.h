// HeldRecordList: what a monitoring page shows of a bounded runtime list. While following the end
// it is the runtime list itself; while the user reads older entries it keeps those the runtime
// list dropped at its head, up to a limit. Entries are matched by sequence number, never by value:
// two equal log lines are two entries.
//
// Records are copied once, when first read: an update takes over the entries it read before
// from the same backing list and copies only the lines added since (a rewrite of the list reads
// it afresh), so following a full list of thousands costs the new lines, not the whole list.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/fixed_list.h"
#include "common/list_ext.h"

namespace tw {

template <class T>
class HeldRecordList {
 public:
  struct Entry {
    std::uint64_t sequence;
    const T* record;
    std::shared_ptr<const std::vector<T>> chunk;  // the copied lines `record` points into
  };
  // The held records, oldest first, indexed as a vector of them.
  struct Records {
    std::vector<Entry> entries;
    size_t size() const { return entries.size(); }
    const T& operator[](size_t i) const { return *entries[i].record; }
  };

  explicit HeldRecordList(size_t limit) : limit_(limit) {}

  // The runtime list's current value; `following` is the page's follow-the-end flag.
  void update(const FixedList<T>& runtime, bool following) {
    read_ = std::make_shared<const Records>(Records{entriesOf(runtime)});
    held_ = following ? read_
                      : std::make_shared<const Records>(
                            Records{retainTrimmedHead(held_->entries, read_->entries, limit_,
                                                      [](const Entry& e) { return e.sequence; })});
  }

  size_t size() const { return held_->size(); }
  std::uint64_t sequenceAt(size_t i) const { return held_->entries[i].sequence; }
  // The held records, oldest first; the same list until the next update.
  std::shared_ptr<const Records> items() const { return held_; }

 private:
  std::vector<Entry> entriesOf(const FixedList<T>& runtime) {
    std::vector<Entry> out;
    out.reserve(runtime.size());
    const std::uint64_t first = runtime.firstSequence(), end = runtime.nextSequence();
    std::uint64_t from = first;
    if (source_ && runtime.sharesBacking(*source_) && runtime.rewriteCount() == rewrites_) {
      for (const Entry& e : read_->entries)
        if (e.sequence >= first && e.sequence < end) out.push_back(e);
      if (!out.empty()) from = out.back().sequence + 1;
    }
    if (from < end) {
      auto chunk = std::make_shared<std::vector<T>>();
      chunk->reserve(static_cast<size_t>(end - from));
      for (std::uint64_t s = from; s < end; ++s) chunk->push_back(*runtime.atSequence(s));
      const std::shared_ptr<const std::vector<T>> lines = std::move(chunk);
      for (size_t i = 0; i < lines->size(); ++i)
        out.push_back(Entry{from + i, &(*lines)[i], lines});
    }
    source_ = runtime;
    rewrites_ = runtime.rewriteCount();
    return out;
  }

  size_t limit_;
  std::shared_ptr<const Records> read_ = std::make_shared<const Records>();
  std::shared_ptr<const Records> held_ = read_;
  std::optional<FixedList<T>> source_;
  std::uint64_t rewrites_ = 0;
};

}  // namespace tw
