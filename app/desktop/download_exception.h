// DownloadException: a failed download, with the transport failure beneath it for the error
// messages.
#pragma once

#include "base/http_client_exception.h"

namespace tw::desktop {

// What lay under a connection failure, as far as the network stack tells.
enum class TransportFailure { none, tls, timeout, hostLookup, socket, protocol };

class DownloadException : public HttpClientException {
 public:
  DownloadException(HttpErrorKind kind, std::string message,
                    std::optional<int> status = std::nullopt,
                    TransportFailure transport = TransportFailure::none,
                    std::string transportText = {})
      : HttpClientException(kind, std::move(message), status),
        transport_(transport),
        transportText_(std::move(transportText)) {}

  TransportFailure transport() const { return transport_; }
  const std::string& transportText() const { return transportText_; }

 private:
  TransportFailure transport_;
  std::string transportText_;
};

// A URL, or a redirect, to a scheme other than http and https: refused before any request.
class DownloadSchemeException : public DownloadException {
 public:
  explicit DownloadSchemeException(std::string scheme)
      : DownloadException(HttpErrorKind::unknown, "refused to download from a " + scheme + " URL"),
        scheme_(std::move(scheme)) {}
  const std::string& scheme() const { return scheme_; }

 private:
  std::string scheme_;
};

}  // namespace tw::desktop
