#include "base/capped_inflate.h"

#include <new>
#include <stdexcept>

#include <zlib.h>

namespace tw {
namespace {

int windowBitsOf(InflateFormat format) {
  switch (format) {
    case InflateFormat::gzip:
      return 16 + MAX_WBITS;
    case InflateFormat::zlib:
      return MAX_WBITS;
    case InflateFormat::either:
      break;
  }
  return 32 + MAX_WBITS;  // zlib tells the two headers apart itself
}

// One pass over the stream. With `out` null only the size is counted. False: not a complete
// stream of the format.
bool inflatePass(std::string_view bytes, int windowBits, std::size_t limit, std::string* out,
                 std::size_t& size) {
  z_stream zs{};
  if (inflateInit2(&zs, windowBits) != Z_OK) throw std::bad_alloc();
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  char scratch[65536];
  size = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    // The second pass writes in place: the buffer already has the size the first pass found.
    char* at = out ? out->data() + size : scratch;
    const std::size_t room = out ? out->size() - size : sizeof scratch;
    zs.next_out = reinterpret_cast<Bytef*>(at);
    zs.avail_out = static_cast<uInt>(room < sizeof scratch ? room : sizeof scratch);
    const uInt offered = zs.avail_out;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_MEM_ERROR) {
      inflateEnd(&zs);
      throw std::bad_alloc();
    }
    // A buffer error with no room offered: the stream wants more than the first pass counted.
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&zs);
      return false;
    }
    size += offered - zs.avail_out;
    if (size > limit) {
      inflateEnd(&zs);
      throw DownloadTooLargeException(limit);
    }
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      inflateEnd(&zs);
      return false;  // truncated: no more input and no end marker
    }
  }
  inflateEnd(&zs);
  return true;
}

}  // namespace

std::optional<std::string> inflateCapped(std::string_view bytes, InflateFormat format,
                                         std::size_t limit) {
  // zlib counts input in 32 bits; no body under the cap comes near that.
  if (bytes.size() > 0xffffffffu) throw DownloadTooLargeException(limit);
  const int windowBits = windowBitsOf(format);
  std::size_t size = 0;
  if (!inflatePass(bytes, windowBits, limit, nullptr, size)) return std::nullopt;
  std::string out(size, '\0');
  std::size_t filled = 0;
  if (!inflatePass(bytes, windowBits, limit, &out, filled) || filled != size) return std::nullopt;
  return out;
}

}  // namespace tw
