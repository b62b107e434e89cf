// A small blocking HTTP/1.1 client for the core's own requests; HTTPS always verifies the peer.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "listener_upstream.h"

namespace standin {

class FetchError : public std::runtime_error {
 public:
  enum class Kind { badUrl, dial, tls, timeout, protocol, tooLarge, cancelled };
  FetchError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

struct FetchRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  int timeoutMs = 10000;  // the whole exchange, redirects included
  bool followRedirects = true;
  std::size_t maxBodyBytes = 64u << 20;
  // PEM files (comma-separated) trusted besides the system's roots; never replacing them.
  std::string extraCaFile;
  std::optional<Upstream> via;  // the proxy the request goes through; none: direct
  const std::atomic<bool>* cancel = nullptr;
};

struct FetchResponse {
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  std::string url;            // the one that answered, after redirects
  std::int64_t headerMs = 0;  // from the start until the status line arrived
};

struct ParsedUrl {
  std::string scheme;  // "http" or "https"
  std::string host;    // without brackets
  int port = 0;
  std::string target;  // path and query, at least "/"
};

// Throws FetchError(badUrl) for anything but an absolute http(s) URL.
ParsedUrl parseUrl(const std::string& url);

// Throws FetchError; any HTTP status is a response.
FetchResponse fetch(const FetchRequest& request);

}  // namespace standin
