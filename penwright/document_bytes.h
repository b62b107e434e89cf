// DocumentBytes: the UTF-8 of a large text in memory pages of its own.
#pragma once

// A large text is encoded on a worker and its bytes are freed on another thread once uploaded.
// From the allocator, a buffer that size comes out of the worker's own arena (the allocator's
// threshold for mapping apart climbs after the first large free), and a thread's arena keeps its
// freed top resident: every open of a large document landed on another worker and kept its
// megabytes there. Pages of its own go back to the system when the bytes go.

#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tw::penwright {

class DocumentBytes {
 public:
  // The UTF-8 of `text` with every "\r\n" as "\n" (a lone "\r" stays), byte for byte what
  // normalizeLineBreaks(text).toUtf8() gives (a lone surrogate is "?"), with no copy of the text
  // on the way.
  // Throws std::bad_alloc when the pages cannot be had.
  static std::shared_ptr<const DocumentBytes> encode(QStringView text);

  ~DocumentBytes();
  DocumentBytes(const DocumentBytes&) = delete;
  DocumentBytes& operator=(const DocumentBytes&) = delete;

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  DocumentBytes() = default;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;
};

}  // namespace tw::penwright
