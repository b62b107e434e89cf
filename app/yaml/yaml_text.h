// Shared blocks of scalar text: the reader copies a document's texts into a few large blocks
// that the scalars point into, instead of one heap string per scalar.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tw::yaml_detail {

// A reference-counted run of bytes; each scalar that points into it holds one reference.
struct TextBlock {
  std::atomic<uint32_t> refs{1};
  bool mapped = false;
  size_t allocated = 0;

  char* data() { return reinterpret_cast<char*>(this + 1); }
  const char* data() const { return reinterpret_cast<const char*>(this + 1); }

  // A block with room for `capacity` bytes and one reference.
  static TextBlock* create(size_t capacity);
  void retain() { refs.fetch_add(1, std::memory_order_relaxed); }
  void release(uint32_t n = 1) {
    if (refs.fetch_sub(n, std::memory_order_acq_rel) == n) destroy(this);
  }

 private:
  static void destroy(TextBlock* b);
};

// Offsets inside a block are kept in 24 bits; longer texts get a block of their own.
inline constexpr size_t kMaxBlockOffset = (size_t(1) << 24) - 1;

// Appends texts to the current block and starts a new one when it is full. Blocks of large
// documents are mapped pages, so a block whose scalars are all gone goes back to the system.
class TextArena {
 public:
  // `expected`: about how many text bytes will come (the document's size).
  explicit TextArena(size_t expected);
  ~TextArena();
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;

  struct Placed {
    TextBlock* block;  // retained once for the caller
    const char* text;
    uint32_t offset;
  };
  Placed place(std::string_view s);

 private:
  void retire();

  TextBlock* current_ = nullptr;
  // References taken on the current block in one step and not handed out yet: one atomic
  // operation per batch instead of one per scalar.
  uint32_t spare_ = 0;
  size_t used_ = 0;
  size_t capacity_ = 0;
  size_t blockSize_;
};

}  // namespace tw::yaml_detail
