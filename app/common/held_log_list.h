// HeldLogList: what the logs page holds of the runtime log, as HeldRecordList holds a runtime
// list (the runtime list while following; the dropped head kept by sequence number, up to a
// limit, while the user reads older lines), with the lines copied as they come.
//
// The runtime log is a ring that writes new lines over its oldest, so the page must copy what
// it shows. Copying the whole log at each update stalls the UI thread in a flood, where every
// line is new at every update. Here each line is copied once, when its change is published
// (take), into a mirror of the ring made of fixed blocks; an update only points into the
// mirror. A block no list points into any more goes back to a pool with its strings' room, and
// later lines are copied into that room, so a steady flood allocates nothing per line.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "base/fixed_list.h"
#include "models/app/log_entry.h"

namespace tw {

class HeldLogList {
 public:
  // Lines a block holds; small enough that a quiet log keeps little room it does not use.
  static constexpr std::size_t kBlockLines = 256;

  struct Block;
  struct Entry {
    std::uint64_t sequence;
    const Log* record;
    const Block* block;  // the block `record` lies in
  };
  // The held records, oldest first; they stay as they are while this value lives.
  struct Records {
    std::vector<Entry> entries;
    std::vector<std::shared_ptr<const Block>> blocks;  // every block an entry lies in
    std::size_t size() const { return entries.size(); }
    const Log& operator[](std::size_t i) const { return *entries[i].record; }
  };

  explicit HeldLogList(std::size_t limit);
  ~HeldLogList();
  HeldLogList(const HeldLogList&) = delete;
  HeldLogList& operator=(const HeldLogList&) = delete;

  // A published value of the runtime list: copies the lines added since the last one, while
  // the ring still has them. Changes nothing that is held.
  void take(const FixedList<Log>& runtime);
  // The runtime list's current value; `following` is the page's follow-the-end flag.
  void update(const FixedList<Log>& runtime, bool following);

  std::size_t size() const { return held_->size(); }
  std::uint64_t sequenceAt(std::size_t i) const { return held_->entries[i].sequence; }
  std::shared_ptr<const Records> items() const { return held_; }

  // Blocks made so far, and how many lines were copied, for the checks that room is used
  // again and that a line is copied once.
  std::size_t blocksMade() const;
  std::uint64_t linesCopied() const { return copied_; }

 private:
  struct Pool;
  // The mirror's lines of the runtime list, oldest first.
  std::vector<Entry> mirrored(const FixedList<Log>& runtime) const;
  void place(std::uint64_t sequence, const Log& line);
  std::shared_ptr<Block> freshBlock(std::uint64_t firstSequence);
  static std::shared_ptr<const Records> recordsOf(std::vector<Entry> entries);

  std::size_t limit_;
  std::shared_ptr<Pool> pool_;
  // Blocks of consecutive sequence numbers, rising; the last one takes the next line.
  std::deque<std::shared_ptr<Block>> mirror_;
  std::optional<FixedList<Log>> source_;
  std::uint64_t rewrites_ = 0;
  std::uint64_t taken_ = 0;  // the sequence number after the last line copied
  std::uint64_t copied_ = 0;
  std::shared_ptr<const Records> held_;
};

}  // namespace tw
