/*
 * Encodes UTF-16 text as UTF-8 straight into an anonymous mapping owned by the returned object.
 * The mapping is sized for the worst case, filled in one pass, then cut down to the pages in use.
 * The destructor unmaps what remains.
 */
#include "penwright/document_bytes.h"

#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace tw::penwright {

namespace {

std::size_t pageRound(std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Rounds up to whole pages: with 4096-byte pages, 1 gives 4096, 4096 stays and 4097 gives 8192.
  return (bytes + page - 1) / page * page;
}

bool isHigh(char16_t u) { return (u & 0xFC00) == 0xD800; }
bool isLow(char16_t u) { return (u & 0xFC00) == 0xDC00; }

// UTF-8 of the units, "\r\n" as "\n" and a lone surrogate as "?" (as QString::toUtf8 writes it);
// returns the end. `out` has room for three bytes a unit.
char* encodeUnits(const char16_t* units, std::size_t count, char* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = units[i];
    if (u < 0x80) {
      // Only the "\r" is skipped; the next round writes the "\n".
      if (u == u'\r' && i + 1 < count && units[i + 1] == u'\n') continue;
      *out++ = static_cast<char>(u);
    } else if (u < 0x800) {
      *out++ = static_cast<char>(0xC0 | (u >> 6));
      *out++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (isHigh(u) && i + 1 < count && isLow(units[i + 1])) {
      // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The ++i consumes the low
      // half, so two units become four bytes, within the room of six.
      const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[++i] - 0xDC00);
      *out++ = static_cast<char>(0xF0 | (c >> 18));
      *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (isHigh(u) || isLow(u)) {
      *out++ = '?';
    } else {
      *out++ = static_cast<char>(0xE0 | (u >> 12));
      *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<const DocumentBytes> DocumentBytes::encode(QStringView text) {
  std::shared_ptr<DocumentBytes> out(new DocumentBytes);
  // mmap refuses a length of zero, so empty text keeps a null data_ and nothing mapped.
  if (text.isEmpty()) return out;
  const auto count = static_cast<std::size_t>(text.size());
  // Room for the worst case; only the pages written become resident, the rest is unmapped.
  const std::size_t room = pageRound(3 * count);
  void* pages = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  // Ownership is set before encoding, so the destructor can unmap the pages from here on.
  out->data_ = static_cast<std::uint8_t*>(pages);
  out->mapped_ = room;
  char* const start = static_cast<char*>(pages);
  const char* end = encodeUnits(reinterpret_cast<const char16_t*>(text.utf16()), count, start);
  out->size_ = static_cast<std::size_t>(end - start);
  const std::size_t used = pageRound(out->size_);
  if (used < room) {
    // With 4096-byte pages, 3000 ASCII units reserve 12288 bytes and use 4096; the last 8192 go
    // back.
    munmap(out->data_ + used, room - used);
    out->mapped_ = used;
  }
  return out;
}

DocumentBytes::~DocumentBytes() {
  if (mapped_) munmap(data_, mapped_);
}

}  // namespace tw::penwright
