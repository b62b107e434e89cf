#include "common/held_log_list.h"

#include <algorithm>
#include <string>

#include "common/list_ext.h"

namespace tw {

namespace {
// A slot that once held a huge line gives its room back rather than keep it for short ones.
constexpr std::size_t kRoomKept = 4096;
}  // namespace

struct HeldLogList::Block : std::enable_shared_from_this<Block> {
  // Reserved to kBlockLines when made: a line never moves, so entries point into the block
  // while later lines fill its free slots.
  std::vector<Log> lines;
  std::uint64_t firstSequence = 0;
  std::size_t used = 0;
};

struct HeldLogList::Pool {
  std::vector<std::unique_ptr<Block>> free;
  std::size_t made = 0;
  std::size_t keep = 0;  // blocks kept for use again; past this a freed block is deleted
};

HeldLogList::HeldLogList(std::size_t limit)
    : limit_(limit), pool_(std::make_shared<Pool>()), held_(std::make_shared<const Records>()) {
  // The mirror, the held list and the one a view shows until it takes the next.
  pool_->keep = 2 * (limit / kBlockLines + 2);
}

HeldLogList::~HeldLogList() = default;

std::size_t HeldLogList::blocksMade() const { return pool_->made; }

void HeldLogList::take(const FixedList<Log>& runtime) {
  if (!source_ || !runtime.sharesBacking(*source_) || runtime.rewriteCount() != rewrites_) {
    // Another list, or this one rewritten: every line is read afresh.
    mirror_.clear();
    source_ = runtime;
    rewrites_ = runtime.rewriteCount();
    taken_ = runtime.firstSequence();
  }
  const std::uint64_t first = runtime.firstSequence(), end = runtime.nextSequence();
  // Lines the ring dropped before they were seen are not copied.
  taken_ = std::max(taken_, first);
  for (; taken_ < end; ++taken_) place(taken_, *runtime.atSequence(taken_));
  while (!mirror_.empty() && mirror_.front()->firstSequence + mirror_.front()->used <= first)
    mirror_.pop_front();
}

void HeldLogList::update(const FixedList<Log>& runtime, bool following) {
  take(runtime);
  auto read = recordsOf(mirrored(runtime));
  held_ = following ? std::move(read)
                    : recordsOf(retainTrimmedHead(held_->entries, read->entries, limit_,
                                                  [](const Entry& e) { return e.sequence; }));
}

std::vector<HeldLogList::Entry> HeldLogList::mirrored(const FixedList<Log>& runtime) const {
  const std::uint64_t first = runtime.firstSequence(), end = runtime.nextSequence();
  std::vector<Entry> out;
  out.reserve(runtime.size());
  for (const auto& b : mirror_) {
    for (std::size_t k = 0; k < b->used; ++k) {
      const std::uint64_t s = b->firstSequence + k;
      if (s >= first && s < end) out.push_back(Entry{s, &b->lines[k], b.get()});
    }
  }
  return out;
}

void HeldLogList::place(std::uint64_t sequence, const Log& line) {
  if (mirror_.empty() || mirror_.back()->used == kBlockLines ||
      mirror_.back()->firstSequence + mirror_.back()->used != sequence)
    mirror_.push_back(freshBlock(sequence));
  Block& b = *mirror_.back();
  if (b.used < b.lines.size()) {
    Log& slot = b.lines[b.used];
    if (slot.payload.capacity() > kRoomKept) std::string().swap(slot.payload);
    slot = line;  // the strings' room is used again
  } else {
    b.lines.push_back(line);
  }
  ++b.used;
  ++copied_;
}

std::shared_ptr<HeldLogList::Block> HeldLogList::freshBlock(std::uint64_t firstSequence) {
  std::unique_ptr<Block> block;
  if (!pool_->free.empty()) {
    block = std::move(pool_->free.back());
    pool_->free.pop_back();
  } else {
    block = std::make_unique<Block>();
    block->lines.reserve(kBlockLines);
    ++pool_->made;
  }
  block->firstSequence = firstSequence;
  block->used = 0;
  // Freed by the last list that points into it: back to the pool while the pool lives.
  return std::shared_ptr<Block>(block.release(), [pool = std::weak_ptr<Pool>(pool_)](Block* b) {
    const auto p = pool.lock();
    if (p && p->free.size() < p->keep)
      p->free.emplace_back(b);
    else
      delete b;
  });
}

std::shared_ptr<const HeldLogList::Records> HeldLogList::recordsOf(std::vector<Entry> entries) {
  auto out = std::make_shared<Records>();
  const Block* last = nullptr;
  for (const Entry& e : entries) {
    if (e.block == last) continue;
    last = e.block;
    const bool known = std::any_of(out->blocks.begin(), out->blocks.end(),
                                   [&](const auto& b) { return b.get() == e.block; });
    if (!known) out->blocks.push_back(e.block->shared_from_this());
  }
  out->entries = std::move(entries);
  return out;
}

}  // namespace tw
