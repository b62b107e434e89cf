#include "yaml/yaml_text.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tw::yaml_detail {

namespace {
// From this size a block is mapped directly: freeing it then returns the pages at once,
// whatever the allocator's own thresholds have drifted to.
constexpr size_t kMapFrom = 256 * 1024;
constexpr size_t kHugePage = size_t(2) << 20;
// Header included, a largest block is exactly one huge page.
constexpr size_t kLargestBlock = kHugePage - sizeof(TextBlock);
constexpr size_t kSmallestBlock = 256;
}  // namespace

TextBlock* TextBlock::create(size_t capacity) {
  size_t total = sizeof(TextBlock) + capacity;
  void* mem = nullptr;
  bool mapped = total >= kMapFrom;
  if (mapped) {
    if (total == kHugePage) {
      // A block of a large document is one huge page: one fault and one page-table entry
      // instead of 512, which dominates the copying on virtual machines.
      void* raw = ::mmap(nullptr, 2 * kHugePage, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (raw == MAP_FAILED) throw std::bad_alloc();
      auto at = reinterpret_cast<uintptr_t>(raw);
      uintptr_t aligned = (at + kHugePage - 1) & ~(kHugePage - 1);
      if (aligned > at) ::munmap(raw, aligned - at);
      if (aligned + kHugePage < at + 2 * kHugePage)
        ::munmap(reinterpret_cast<void*>(aligned + kHugePage),
                 at + 2 * kHugePage - aligned - kHugePage);
      mem = reinterpret_cast<void*>(aligned);
      ::madvise(mem, kHugePage, MADV_HUGEPAGE);
    } else {
      mem = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (mem == MAP_FAILED) throw std::bad_alloc();
    }
  } else {
    mem = std::malloc(total);
    if (!mem) throw std::bad_alloc();
  }
  auto* b = new (mem) TextBlock;
  b->mapped = mapped;
  b->allocated = total;
  return b;
}

void TextBlock::destroy(TextBlock* b) {
  bool mapped = b->mapped;
  size_t total = b->allocated;
  b->~TextBlock();
  if (mapped)
    ::munmap(b, total);
  else
    std::free(b);
}

// Huge pages only pay off for large documents: a smaller one would strand most of its last one.
TextArena::TextArena(size_t expected)
    : blockSize_(expected >= 4 * kHugePage ? kLargestBlock
                                           : std::clamp(expected, kSmallestBlock, kHugePage / 2)) {}

TextArena::~TextArena() { retire(); }

void TextArena::retire() {
  if (current_) current_->release(spare_ + 1);
  current_ = nullptr;
  spare_ = 0;
}

TextArena::Placed TextArena::place(std::string_view s) {
  if (s.size() > blockSize_ / 4) {
    // A long text gets its own block so it does not strand the rest of the current one.
    TextBlock* own = TextBlock::create(s.size());
    std::memcpy(own->data(), s.data(), s.size());
    return {own, own->data(), 0};
  }
  if (!current_ || capacity_ - used_ < s.size()) {
    retire();
    current_ = TextBlock::create(blockSize_);
    used_ = 0;
    capacity_ = blockSize_;
  }
  if (spare_ == 0) {
    constexpr uint32_t kBatch = 4096;
    current_->refs.fetch_add(kBatch, std::memory_order_relaxed);
    spare_ = kBatch;
  }
  char* at = current_->data() + used_;
  std::memcpy(at, s.data(), s.size());
  Placed p{current_, at, static_cast<uint32_t>(used_)};
  used_ += s.size();
  --spare_;
  return p;
}

}  // namespace tw::yaml_detail
