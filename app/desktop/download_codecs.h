// Download helpers: the target of a URL (Basic auth from user info), content-disposition names,
// unlabelled inflation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <QByteArray>
#include <QUrl>

#include "base/capped_inflate.h"

namespace tw::desktop {

struct DownloadTarget {
  QUrl uri;                  // without user information
  QByteArray authorization;  // "Basic ..." or empty
};

DownloadTarget downloadTarget(const std::string& url);
// The "filename*" (percent-decoded after "''") or "filename" parameter; none without either.
// A malformed escape in "filename*" throws std::invalid_argument.
std::optional<std::string> getFileNameForDisposition(const std::optional<std::string>& header);
// gzip or zlib bodies sent without a label are inflated; anything else, or a body that fails
// to inflate, comes back unchanged. Inflating past maxSize throws DownloadTooLargeException.
QByteArray decompressUnlabeled(const QByteArray& bytes, std::size_t maxSize = kMaxDownloadBytes);

}  // namespace tw::desktop
