// Inflating a downloaded body in bounded memory, and the one size limit every download shares.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/http_client_exception.h"

namespace tw {

// The largest body a download may bring, before and after inflating: a profile or resource
// past it is refused whole.
inline constexpr std::size_t kMaxDownloadBytes = std::size_t{64} << 20;

// A download past kMaxDownloadBytes, as sent or once inflated.
class DownloadTooLargeException : public HttpClientException {
 public:
  explicit DownloadTooLargeException(std::size_t limit = kMaxDownloadBytes)
      // The connection is cut at the cap (or as the head announces more): a connection error,
      // whatever the text the user reads for it.
      : HttpClientException(HttpErrorKind::connectionError,
                            "response body exceeds " + std::to_string(limit) + " bytes"),
        limit_(limit) {}
  std::size_t limit() const { return limit_; }

 private:
  std::size_t limit_;
};

enum class InflateFormat { gzip, zlib, either };

// The inflated bytes; none when `bytes` is no complete stream of that format. Two passes: the
// first only counts, so a bomb is refused before any of it is kept, and the second fills a buffer
// reserved once at the exact size (growing by doubling would hold up to twice the cap). Throws
// DownloadTooLargeException past `limit`, std::bad_alloc when zlib runs out of memory.
std::optional<std::string> inflateCapped(std::string_view bytes, InflateFormat format,
                                         std::size_t limit = kMaxDownloadBytes);

}  // namespace tw
