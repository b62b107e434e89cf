// The HTTP side of the mixed port: reading a proxy request head and writing what goes on or back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listener_io.h"
#include "proxy_listener.h"

namespace standin::detail {

struct HttpHead {
  std::string method;
  std::string target;
  std::string version;                                       // "HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent, values trimmed

  // The first value of a header, by case-insensitive name.
  std::optional<std::string> header(std::string_view name) const;
};

// Reads a request head without its closing blank line; none when it is not well formed
// (no version, a folded or nameless header line, a control character).
std::optional<HttpHead> parseRequestHead(std::string_view text);

struct Authority {
  std::string host;  // IPv6 without brackets
  std::uint16_t port = 0;
  bool operator==(const Authority&) const = default;
};
// "host", "host:port", "[v6]" or "[v6]:port"; none for an empty or malformed host or port.
std::optional<Authority> parseAuthority(std::string_view text,
                                        std::optional<std::uint16_t> defaultPort);

struct AbsoluteTarget {
  Authority authority;
  std::string originForm;  // "/path?query", "/" when the URI has no path
};
// An absolute "http://" request target; user info in it is dropped. None for any other form.
std::optional<AbsoluteTarget> parseAbsoluteHttpUri(std::string_view uri);

// The head to send the target: origin-form request line, Host from the target, hop-by-hop
// and proxy headers removed, "Connection: close".
std::string forwardHead(const HttpHead& head, const AbsoluteTarget& target);

// Makes the target's response head say "Connection: close" (after any 1xx heads), so a client
// never sends its next request down a connection bound to this target. A head over the cap or
// not ending passes unchanged.
class ResponseHeadRewriter final : public StreamFilter {
 public:
  explicit ResponseHeadRewriter(std::size_t cap) : cap_(cap) {}
  std::string feed(std::string_view bytes) override;
  std::string finish() override;

 private:
  std::string held_;
  bool done_ = false;
  std::size_t cap_;
};

// A complete answer with a text body that closes the connection.
std::string textResponse(int status, std::string_view reason, std::string_view body,
                         std::string_view extraHeaders = {});

// The credential of a "Basic …" Proxy-Authorization value; none when it is no such value.
std::optional<ProxyCredential> basicCredential(std::string_view value);
// Constant-time over the texts compared, so timing doesn't tell how much of a password matched.
bool credentialAccepted(const std::vector<ProxyCredential>& allowed,
                        const ProxyCredential& offered);

// Standard base64 with padding; none on any other character.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace standin::detail
