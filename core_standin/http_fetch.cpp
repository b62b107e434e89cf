/*
 * Performs one blocking HTTP exchange over non-blocking sockets, following redirects with a new
 * connection for each hop. fetch parses the URL, lets Connection dial, tunnel and negotiate TLS,
 * writes the request head, then has readHead and readBody consume the answer. Bytes that arrive
 * behind the head travel between those two in a leftover string. Socket and TLS calls that cannot
 * proceed go through Connection::wait, which enforces the shared deadline and the cancel flag.
 * Failures surface as FetchError, whose kind tells the caller what went wrong.
 */
#include "http_fetch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "text_util.h"

namespace standin {
namespace {

using Clock = std::chrono::steady_clock;

// Takes the oldest entry off OpenSSL's per-thread error queue, so a second call reports the next
// error or the fallback text.
std::string sslErrorText() {
  const unsigned long code = ERR_get_error();
  if (code == 0) return "unknown TLS failure";
  char buffer[256];
  ERR_error_string_n(code, buffer, sizeof buffer);
  return buffer;
}

// One connection, plain or TLS, with every wait bounded by the request's deadline.
class Connection {
 public:
  // Leaves the stream ready for the request head, or throws. The cancel flag is kept as a pointer,
  // so it must outlive the connection.
  Connection(const ParsedUrl& url, Clock::time_point deadline, const FetchRequest& request)
      : deadline_(deadline), cancel_(request.cancel) {
    if (request.via) {
      // With a proxy, the socket goes to the proxy's address and the target host is named only
      // inside the tunnel. The "http" scheme here is a placeholder, since dial reads just host and
      // port.
      dial(ParsedUrl{"http", request.via->server, request.via->port, "/"});
      // These callbacks run before any TLS exists, so the tunnel is negotiated in plain bytes.
      // Write failures leave as exceptions, which is why the callback can return true
      // unconditionally.
      const TunnelIo io{[this](const std::string& bytes) {
                          writeAll(bytes);
                          return true;
                        },
                        [this](char* buffer, std::size_t size) { return read(buffer, size); }};
      // An empty string from openTunnel means the tunnel is up; other text becomes the error
      // message.
      if (const std::string failure =
              openTunnel(*request.via, url.host, static_cast<std::uint16_t>(url.port), io);
          !failure.empty())
        throw FetchError(FetchError::Kind::dial, failure);
    } else {
      dial(url);
    }
    // TLS starts after the tunnel is open, so it runs end to end with the target host and checks
    // that host's certificate, not the proxy's.
    if (url.scheme == "https") handshake(url, request.extraCaFile);
  }
  ~Connection() {
    if (ssl_) SSL_free(ssl_);
    if (ctx_) SSL_CTX_free(ctx_);
    // SSL_set_fd does not hand over ownership of the descriptor, so it is closed here separately.
    if (fd_ >= 0) ::close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void writeAll(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      if (ssl_) {
        // After a want-read or want-write result OpenSSL expects the same call again. The offset
        // moves only on success, so the retry passes identical arguments.
        const int n = SSL_write(ssl_, data.data() + sent, static_cast<int>(data.size() - sent));
        if (n > 0) {
          sent += static_cast<std::size_t>(n);
          continue;
        }
        waitForTls(SSL_get_error(ssl_, n), "sending the request");
      } else {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
        // that would end the process.
        const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
          sent += static_cast<std::size_t>(n);
          continue;
        }
        // A full send buffer or an interrupted call is no failure; both fall through to the wait
        // and are tried again.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
          throw FetchError(FetchError::Kind::dial,
                           std::string("sending the request failed: ") + std::strerror(errno));
        wait(POLLOUT);
      }
    }
  }

  // Up to `size` bytes; 0 at the end of the stream.
  std::size_t read(char* buffer, std::size_t size) {
    for (;;) {
      if (ssl_) {
        const int n = SSL_read(ssl_, buffer, static_cast<int>(size));
        if (n > 0) return static_cast<std::size_t>(n);
        const int error = SSL_get_error(ssl_, n);
        if (error == SSL_ERROR_ZERO_RETURN || (error == SSL_ERROR_SYSCALL && ERR_peek_error() == 0))
          return 0;
        waitForTls(error, "reading the response");
      } else {
        const ssize_t n = ::recv(fd_, buffer, size, 0);
        // Zero is passed on as the end of the stream; readHead and readBody decide whether it came
        // too early.
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EAGAIN && errno != EINTR)
          throw FetchError(FetchError::Kind::dial,
                           std::string("reading the response failed: ") + std::strerror(errno));
        wait(POLLIN);
      }
    }
  }

 private:
  // Tries the resolved addresses in order and returns with fd_ connected to the first that
  // accepts. If none does, the error carries the reason recorded last.
  void dial(const ParsedUrl& url) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status =
        ::getaddrinfo(url.host.c_str(), std::to_string(url.port).c_str(), &hints, &found);
    if (status != 0)
      throw FetchError(FetchError::Kind::dial,
                       "cannot resolve " + url.host + ": " + ::gai_strerror(status));
    // Frees the address list on every way out, including an exception thrown by wait.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
    std::string lastError = "no address";
    for (addrinfo* a = found; a; a = a->ai_next) {
      // The socket is non-blocking from the start, so connect, send and recv return at once and
      // the waiting happens in wait, under the deadline.
      fd_ = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
      if (fd_ < 0) continue;
      if (::connect(fd_, a->ai_addr, a->ai_addrlen) == 0) return;
      if (errno == EINPROGRESS) {
        wait(POLLOUT);
        // Writability only says that the connection attempt has finished. SO_ERROR tells how: 0 is
        // connected, anything else is the reason for failure.
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error == 0) return;
        lastError = std::strerror(error);
      } else {
        lastError = std::strerror(errno);
      }
      ::close(fd_);
      fd_ = -1;
    }
    throw FetchError(FetchError::Kind::dial, "cannot connect to " + url.host + ":" +
                                                 std::to_string(url.port) + ": " + lastError);
  }

  void handshake(const ParsedUrl& url, const std::string& extraCaFile) {
    ctx_ = SSL_CTX_new(TLS_client_method());
    if (!ctx_) throw FetchError(FetchError::Kind::tls, sslErrorText());
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    SSL_CTX_set_default_verify_paths(ctx_);
    // The extra files add to the default roots loaded above. A file that cannot be loaded fails
    // the request rather than being skipped.
    for (const std::string& file : splitText(extraCaFile, ","))
      if (SSL_CTX_load_verify_locations(ctx_, trimAscii(file).c_str(), nullptr) != 1)
        throw FetchError(FetchError::Kind::tls, "cannot load the CA file " + file);
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    ssl_ = SSL_new(ctx_);
    if (!ssl_) throw FetchError(FetchError::Kind::tls, sslErrorText());
    unsigned char address[16];
    const bool literal = ::inet_pton(AF_INET, url.host.c_str(), address) == 1 ||
                         ::inet_pton(AF_INET6, url.host.c_str(), address) == 1;
    // The parameters belong to ssl_ and are not freed here. They must be set before SSL_connect,
    // because the peer's name is checked during the handshake.
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl_);
    // An address is matched against the certificate's IP entries and is not sent as a server name,
    // since that extension carries DNS names only.
    if (literal) {
      X509_VERIFY_PARAM_set1_ip_asc(param, url.host.c_str());
    } else {
      SSL_set_tlsext_host_name(ssl_, url.host.c_str());
      X509_VERIFY_PARAM_set1_host(param, url.host.c_str(), 0);
    }
    SSL_set_fd(ssl_, fd_);
    for (;;) {
      const int n = SSL_connect(ssl_);
      if (n == 1) return;
      const int error = SSL_get_error(ssl_, n);
      // On a non-blocking socket the handshake takes several calls; want-read and want-write mean
      // wait and call again.
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
        // The verification result is looked at first because it names the certificate problem more
        // exactly than the general TLS error.
        const long verify = SSL_get_verify_result(ssl_);
        if (verify != X509_V_OK)
          throw FetchError(FetchError::Kind::tls, std::string("certificate verification failed: ") +
                                                      X509_verify_cert_error_string(verify));
        throw FetchError(FetchError::Kind::tls, "TLS handshake failed: " + sslErrorText());
      }
      wait(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT);
    }
  }

  // Takes a result of SSL_get_error and returns once the socket is ready for the caller to repeat
  // its call. Even a write can need the socket to be readable, so the direction comes from the
  // error and not from the operation.
  void waitForTls(int error, const char* doing) {
    if (error == SSL_ERROR_WANT_READ)
      wait(POLLIN);
    else if (error == SSL_ERROR_WANT_WRITE)
      wait(POLLOUT);
    else
      throw FetchError(FetchError::Kind::tls, std::string(doing) + " failed: " + sslErrorText());
  }

  // Waits in short slices so a cancel request is seen soon.
  void wait(short events) {
    for (;;) {
      if (cancel_ && cancel_->load())
        throw FetchError(FetchError::Kind::cancelled, "the core is shutting down");
      // Truncation to whole milliseconds means that less than 1 ms left already counts as timed
      // out.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
      if (left <= 0) throw FetchError(FetchError::Kind::timeout, "timed out");
      pollfd p{fd_, events, 0};
      const int n = ::poll(&p, 1, static_cast<int>(std::min<long>(left, 100)));
      // Hang-ups and socket errors also make poll return a positive count; the caller's next
      // socket call then reports them.
      if (n > 0) return;
      if (n < 0 && errno != EINTR)
        throw FetchError(FetchError::Kind::dial,
                         std::string("poll failed: ") + std::strerror(errno));
    }
  }

  Clock::time_point deadline_;
  const std::atomic<bool>* cancel_;
  int fd_ = -1;
  SSL_CTX* ctx_ = nullptr;
  SSL* ssl_ = nullptr;
};

// Returns the first match. Stored names are in lower case, so the name must be passed that way. A
// missing header and an empty one look the same.
std::string headerValue(const FetchResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers)
    if (key == name) return value;
  return {};
}

// Reads the head into `response`; leaves the bytes after it in `rest`.
void readHead(Connection& connection, FetchResponse& response, std::string& rest,
              Clock::time_point start) {
  std::string data;
  char buffer[16384];
  std::size_t end;
  while ((end = data.find("\r\n\r\n")) == std::string::npos) {
    // Checked before each read, so the buffer can grow past 65536 bytes by at most one read of
    // 16384.
    if (data.size() > 64 * 1024)
      throw FetchError(FetchError::Kind::protocol, "the response head is too large");
    const std::size_t n = connection.read(buffer, sizeof buffer);
    if (n == 0)
      throw FetchError(FetchError::Kind::protocol,
                       "the server closed the connection without answering");
    // Set at the first bytes of the answer. The minimum of 1 keeps 0 free to mean not yet
    // measured. The clock started in fetch, so earlier redirects are included.
    if (response.headerMs == 0)
      response.headerMs = std::max<std::int64_t>(
          1, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    data.append(buffer, n);
  }
  const auto lines = splitText(std::string_view(data).substr(0, end), "\r\n");
  // "HTTP/1.1 200" is exactly 12 characters, the shortest line that holds a full status; the code
  // is then the 3 characters from index 9.
  if (lines.empty() || lines[0].rfind("HTTP/1.", 0) != 0 || lines[0].size() < 12)
    throw FetchError(FetchError::Kind::protocol, "the answer is not HTTP");
  try {
    response.status = std::stoi(lines[0].substr(9, 3));
  } catch (...) {
    throw FetchError(FetchError::Kind::protocol, "the answer has no status code");
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto colon = lines[i].find(':');
    // Lines without a colon are ignored. Cutting at the first colon keeps later ones in the value.
    if (colon != std::string::npos)
      response.headers.emplace_back(lowerAscii(trimAscii(lines[i].substr(0, colon))),
                                    trimAscii(lines[i].substr(colon + 1)));
  }
  // Skips the 4 bytes of the blank-line separator. What remains is the start of the body and must
  // reach readBody, because the socket will not deliver it again.
  rest = data.substr(end + 4);
}

void readBody(Connection& connection, FetchResponse& response, std::string rest,
              const FetchRequest& request) {
  // These answers carry no body even when they announce a length, as a HEAD answer may, so waiting
  // for one would fail or stall.
  if (request.method == "HEAD" || response.status == 204 || response.status == 304 ||
      response.status / 100 == 1)
    return;
  char buffer[16384];
  // Appends one read to the leftover bytes and returns false at the end of the stream. Each body
  // form below decides what that end means.
  auto more = [&]() {
    const std::size_t n = connection.read(buffer, sizeof buffer);
    if (n == 0) return false;
    rest.append(buffer, n);
    if (rest.size() > request.maxBodyBytes + 64)
      throw FetchError(
          FetchError::Kind::tooLarge,
          "the response is larger than " + std::to_string(request.maxBodyBytes) + " bytes");
    return true;
  };
  // Chunked framing takes precedence over a content length, since the length would not describe
  // the framed bytes.
  if (lowerAscii(headerValue(response, "transfer-encoding")).find("chunked") != std::string::npos) {
    std::size_t at = 0;
    for (;;) {
      std::size_t lineEnd;
      while ((lineEnd = rest.find("\r\n", at)) == std::string::npos)
        if (!more()) throw FetchError(FetchError::Kind::protocol, "the chunked body ended early");
      std::size_t size = 0;
      try {
        // The size is hexadecimal and parsing stops at the first other character, so "1a;x=1"
        // yields 26 and the extension is ignored.
        size = std::stoul(rest.substr(at, lineEnd - at), nullptr, 16);
      } catch (...) {
        throw FetchError(FetchError::Kind::protocol, "a chunk has no size");
      }
      // The zero chunk ends the body. Trailers may stay unread because the connection is not
      // reused.
      if (size == 0) return;
      if (response.body.size() + size > request.maxBodyBytes)
        throw FetchError(FetchError::Kind::tooLarge, "the response is too large");
      // Waits for the data and its closing line break. For "5\r\nhello\r\n" at 0, lineEnd is 1, 10
      // bytes are needed, the data starts at 3 and the next chunk at 10.
      while (rest.size() < lineEnd + 2 + size + 2)
        if (!more()) throw FetchError(FetchError::Kind::protocol, "the chunked body ended early");
      response.body.append(rest, lineEnd + 2, size);
      at = lineEnd + 2 + size + 2;
    }
  }
  const std::string length = headerValue(response, "content-length");
  if (!length.empty()) {
    std::size_t expected = 0;
    try {
      expected = std::stoul(length);
    } catch (...) {
      throw FetchError(FetchError::Kind::protocol, "the content length is not a number");
    }
    // An announced length over the limit is refused before more of the body is read.
    if (expected > request.maxBodyBytes)
      throw FetchError(FetchError::Kind::tooLarge, "the response is too large");
    while (rest.size() < expected)
      if (!more()) throw FetchError(FetchError::Kind::protocol, "the body ended early");
    // Bytes beyond the announced length are dropped.
    response.body = rest.substr(0, expected);
    return;
  }
  // With neither framing the body runs until the server closes, so here the end of the stream is
  // success.
  while (more()) {
  }
  response.body = std::move(rest);
}

}  // namespace

ParsedUrl parseUrl(const std::string& url) {
  ParsedUrl out;
  const auto scheme = url.find("://");
  if (scheme == std::string::npos)
    throw FetchError(FetchError::Kind::badUrl, "not an absolute URL: " + url);
  out.scheme = lowerAscii(url.substr(0, scheme));
  if (out.scheme != "http" && out.scheme != "https")
    throw FetchError(FetchError::Kind::badUrl, "unsupported URL scheme: " + url);
  const auto authorityStart = scheme + 3;
  const auto pathStart = url.find_first_of("/?#", authorityStart);
  std::string authority =
      url.substr(authorityStart,
                 pathStart == std::string::npos ? std::string::npos : pathStart - authorityStart);
  // User information before the last '@' is discarded and is not sent as credentials.
  if (const auto at = authority.rfind('@'); at != std::string::npos)
    authority = authority.substr(at + 1);
  out.port = out.scheme == "https" ? 443 : 80;
  std::string portText;
  // Brackets keep the colons of an IPv6 address apart from the port: "[::1]:8443" gives host ::1
  // and port text 8443.
  if (!authority.empty() && authority[0] == '[') {
    const auto close = authority.find(']');
    if (close == std::string::npos)
      throw FetchError(FetchError::Kind::badUrl, "malformed host in " + url);
    out.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size() && authority[close + 1] == ':')
      portText = authority.substr(close + 2);
  } else {
    const auto colon = authority.rfind(':');
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) portText = authority.substr(colon + 1);
  }
  // An empty port text, as in "host:", leaves the scheme's default in place.
  if (!portText.empty()) {
    // The limit of 5 digits is tested first so that stoi cannot overflow; the value must then lie
    // in 1 to 65535.
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), ::isdigit) ||
        std::stoi(portText) == 0 || std::stoi(portText) > 65535)
      throw FetchError(FetchError::Kind::badUrl, "invalid port in " + url);
    out.port = std::stoi(portText);
  }
  if (out.host.empty()) throw FetchError(FetchError::Kind::badUrl, "no host in " + url);
  std::string target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  // The fragment is for the client alone and is not sent.
  if (const auto hash = target.find('#'); hash != std::string::npos)
    target = target.substr(0, hash);
  // A query directly behind the host gains a slash, so "?x" becomes "/?x", and an empty target
  // becomes "/".
  if (target.empty() || target[0] != '/') target = "/" + target;
  out.target = target;
  return out;
}

FetchResponse fetch(const FetchRequest& request) {
  const auto start = Clock::now();
  // Computed once outside the loop, so all hops share one time budget. A timeout of zero or less
  // is raised to 1 ms.
  const auto deadline = start + std::chrono::milliseconds(std::max(1, request.timeoutMs));
  std::string url = request.url;
  for (int hop = 0;; ++hop) {
    const ParsedUrl parsed = parseUrl(url);
    // Lives for one pass of the loop, so following a redirect closes the old connection before the
    // next is opened.
    Connection connection(parsed, deadline, request);
    const bool defaultPort = parsed.port == (parsed.scheme == "https" ? 443 : 80);
    // The parsed host has lost its brackets; a colon in it marks an IPv6 address, which needs them
    // back in the Host header and in redirect URLs.
    const bool v6 = parsed.host.find(':') != std::string::npos;
    std::string head = request.method + " " + parsed.target +
                       " HTTP/1.1\r\nHost: " + (v6 ? "[" + parsed.host + "]" : parsed.host) +
                       (defaultPort ? "" : ":" + std::to_string(parsed.port)) + "\r\n";
    bool agent = false;
    for (const auto& [name, value] : request.headers) {
      // A line break would end the header early and start another, and a colon in the name would
      // shift where the value begins.
      if (name.find_first_of("\r\n:") != std::string::npos ||
          value.find_first_of("\r\n") != std::string::npos)
        throw FetchError(FetchError::Kind::badUrl, "a request header holds a line break");
      agent = agent || lowerAscii(name) == "user-agent";
      // Host and Connection are written by this function, so the caller's values are left out
      // rather than sent twice.
      if (lowerAscii(name) != "host" && lowerAscii(name) != "connection")
        head += name + ": " + value + "\r\n";
    }
    if (!agent) head += "User-Agent: TarnwickCore\r\n";
    // The body is not decompressed here, hence identity. Asking for close gives a body without a
    // length a definite end.
    head += "Accept-Encoding: identity\r\nConnection: close\r\n\r\n";
    connection.writeAll(head);
    FetchResponse response;
    std::string rest;
    readHead(connection, response, rest, start);
    const std::string location = headerValue(response, "location");
    const bool redirect = response.status == 301 || response.status == 302 ||
                          response.status == 303 || response.status == 307 ||
                          response.status == 308;
    // A redirect without a location is returned as an ordinary response. A location of "/b" from
    // host h on port 8080 leads to h:8080/b under the same scheme.
    if (request.followRedirects && redirect && !location.empty()) {
      // Hops count from 0, so five redirects are followed and a sixth fails.
      if (hop >= 5) throw FetchError(FetchError::Kind::protocol, "too many redirects");
      if (location.find("://") != std::string::npos)
        url = location;
      else if (location[0] == '/')
        url = parsed.scheme + "://" + (v6 ? "[" + parsed.host + "]" : parsed.host) + ":" +
              std::to_string(parsed.port) + location;
      else
        throw FetchError(FetchError::Kind::protocol, "unsupported redirect to " + location);
      continue;
    }
    readBody(connection, response, std::move(rest), request);
    response.url = url;
    return response;
  }
}

}  // namespace standin
