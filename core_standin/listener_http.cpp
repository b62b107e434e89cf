#include "listener_http.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "listener_io.h"

namespace standin::detail {

namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool isTokenChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool hasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
  });
}

bool validDomain(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
  });
}

std::optional<std::uint16_t> parsePort(std::string_view text) {
  unsigned value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value == 0 || value > 65535)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Lists the headers a Connection header names, which are hop-by-hop too.
std::vector<std::string> connectionTokens(const HttpHead& head) {
  std::vector<std::string> out;
  for (const auto& [name, value] : head.headers) {
    if (!equalsIgnoreCase(name, "connection")) continue;
    std::string_view rest = value;
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      out.push_back(lower(trim(rest.substr(0, comma))));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> HttpHead::header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (equalsIgnoreCase(key, name)) return value;
  return std::nullopt;
}

std::optional<HttpHead> parseRequestHead(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
  }
  if (lines.empty() || hasControl(lines.front())) return std::nullopt;
  HttpHead head;
  const std::string_view requestLine = lines.front();
  const auto sp1 = requestLine.find(' ');
  const auto sp2 = sp1 == std::string_view::npos ? sp1 : requestLine.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos || requestLine.find(' ', sp2 + 1) != std::string_view::npos)
    return std::nullopt;
  head.method = requestLine.substr(0, sp1);
  head.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  head.version = requestLine.substr(sp2 + 1);
  if (head.method.empty() || !std::all_of(head.method.begin(), head.method.end(), isTokenChar) ||
      head.target.empty() || (head.version != "HTTP/1.1" && head.version != "HTTP/1.0"))
    return std::nullopt;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const auto colon = line.find(':');
    // A folded line or a name with blanks could be read differently by the target.
    if (colon == 0 || colon == std::string_view::npos || hasControl(line)) return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), isTokenChar)) return std::nullopt;
    head.headers.emplace_back(std::string(name), std::string(trim(line.substr(colon + 1))));
  }
  return head;
}

std::optional<Authority> parseAuthority(std::string_view text,
                                        std::optional<std::uint16_t> defaultPort) {
  Authority out;
  std::string_view portText;
  bool hasPort = false;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    out.host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      portText = rest.substr(1);
      hasPort = true;
    }
    if (out.host.find(':') == std::string::npos || !isIpLiteral(out.host)) return std::nullopt;
  } else {
    const auto colon = text.rfind(':');
    if (colon != std::string_view::npos) {
      portText = text.substr(colon + 1);
      hasPort = true;
    }
    out.host = text.substr(0, colon);
    if (!validDomain(out.host)) return std::nullopt;
  }
  if (hasPort) {
    const auto port = parsePort(portText);
    if (!port) return std::nullopt;
    out.port = *port;
  } else if (defaultPort) {
    out.port = *defaultPort;
  } else {
    return std::nullopt;
  }
  return out;
}

std::optional<AbsoluteTarget> parseAbsoluteHttpUri(std::string_view uri) {
  constexpr std::string_view scheme = "http://";
  if (uri.size() <= scheme.size() || !equalsIgnoreCase(uri.substr(0, scheme.size()), scheme))
    return std::nullopt;
  std::string_view rest = uri.substr(scheme.size());
  const auto pathStart = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, pathStart);
  const auto at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  const auto parsed = parseAuthority(authority, 80);
  if (!parsed) return std::nullopt;
  AbsoluteTarget out{*parsed, "/"};
  if (pathStart != std::string_view::npos) {
    std::string_view path = rest.substr(pathStart);
    path = path.substr(0, path.find('#'));  // a fragment never goes on the wire
    out.originForm =
        path.empty() || path.front() != '/' ? "/" + std::string(path) : std::string(path);
  }
  return out;
}

std::string forwardHead(const HttpHead& head, const AbsoluteTarget& target) {
  // Host too: the target must see the host the rules were asked about, not another one.
  static constexpr std::string_view dropped[] = {"host",
                                                 "connection",
                                                 "proxy-connection",
                                                 "keep-alive",
                                                 "proxy-authorization",
                                                 "proxy-authenticate",
                                                 "te",
                                                 "trailer",
                                                 "upgrade"};
  const std::vector<std::string> named = connectionTokens(head);
  std::string out = head.method + " " + target.originForm + " " + head.version + "\r\n";
  const bool v6 = target.authority.host.find(':') != std::string::npos;
  out += "Host: " + (v6 ? "[" + target.authority.host + "]" : target.authority.host);
  if (target.authority.port != 80) out += ":" + std::to_string(target.authority.port);
  out += "\r\n";
  for (const auto& [name, value] : head.headers) {
    const std::string key = lower(name);
    if (std::find(std::begin(dropped), std::end(dropped), key) != std::end(dropped) ||
        std::find(named.begin(), named.end(), key) != named.end())
      continue;
    out += name + ": " + value + "\r\n";
  }
  out += "Connection: close\r\n\r\n";
  return out;
}

std::string ResponseHeadRewriter::feed(std::string_view bytes) {
  if (done_) return std::string(bytes);
  held_.append(bytes);
  std::string out;
  for (;;) {
    const auto end = held_.find("\r\n\r\n");
    if (end == std::string::npos) {
      if (held_.size() > cap_) {
        done_ = true;
        out += std::exchange(held_, {});
      }
      return out;
    }
    const std::string_view head(held_.data(), end);
    const auto firstLine = head.substr(0, head.find("\r\n"));
    // "HTTP/1.1 100 Continue": an interim head, the real one follows.
    const bool interim =
        firstLine.size() > 11 && firstLine[9] == '1' && firstLine.substr(9, 3) != "101";
    if (interim) {
      out += held_.substr(0, end + 4);
    } else {
      std::string_view rest = head;
      bool first = true;
      while (!rest.empty() || first) {
        const auto nl = rest.find("\r\n");
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 2);
        const auto colon = line.find(':');
        const std::string name = lower(trim(line.substr(0, colon)));
        if (first || colon == std::string_view::npos ||
            (name != "connection" && name != "keep-alive" && name != "proxy-connection")) {
          out.append(line);
          out += "\r\n";
        }
        first = false;
      }
      out += "Connection: close\r\n\r\n";
      done_ = true;
    }
    held_.erase(0, end + 4);
    if (done_) return out + std::exchange(held_, {});
  }
}

std::string ResponseHeadRewriter::finish() {
  done_ = true;
  return std::exchange(held_, {});
}

std::string textResponse(int status, std::string_view reason, std::string_view body,
                         std::string_view extraHeaders) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
  out += "Content-Type: text/plain; charset=utf-8\r\n";
  out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  out += extraHeaders;
  out += "Connection: close\r\n\r\n";
  out += body;
  return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned buffer = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    int value = -1;
    if (c >= 'A' && c <= 'Z')
      value = c - 'A';
    else if (c >= 'a' && c <= 'z')
      value = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      value = c - '0' + 52;
    else if (c == '+')
      value = 62;
    else if (c == '/')
      value = 63;
    else if (c == '=' && i + 2 >= text.size()) {
      ++padding;
      continue;
    }
    if (value < 0 || padding > 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xff));
    }
  }
  return out;
}

std::optional<ProxyCredential> basicCredential(std::string_view value) {
  value = trim(value);
  const auto space = value.find(' ');
  if (space == std::string_view::npos || !equalsIgnoreCase(value.substr(0, space), "basic"))
    return std::nullopt;
  const auto decoded = decodeBase64(trim(value.substr(space + 1)));
  if (!decoded) return std::nullopt;
  const auto colon = decoded->find(':');
  if (colon == std::string::npos) return std::nullopt;
  return ProxyCredential{decoded->substr(0, colon), decoded->substr(colon + 1)};
}

namespace {
bool sameText(const std::string& a, const std::string& b) {
  // Walks the longer text whole, so only the length difference shows in the timing.
  const std::size_t n = std::max(a.size(), b.size());
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned char>(x ^ y);
  }
  return diff == 0;
}
}  // namespace

bool credentialAccepted(const std::vector<ProxyCredential>& allowed,
                        const ProxyCredential& offered) {
  bool match = false;
  for (const auto& entry : allowed) {
    const bool user = sameText(entry.user, offered.user);
    const bool password = sameText(entry.password, offered.password);
    match |= user && password;
  }
  return match;
}

}  // namespace standin::detail
