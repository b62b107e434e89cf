/*
 * Serves HTTP requests over TLS on the loopback address. The constructor binds and listens, so
 * port() is known before start() launches the accept thread, which gives each connection a thread
 * of its own running serve(). That thread reads a request, passes it to the handler and writes the
 * answer, until keep-alive ends, a read or write fails, or the server stops. A stopped server
 * can't be started again, because stopping_ is never reset.
 */
#include "tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <chrono>
#include <stdexcept>

namespace tw::gateway_standin {
namespace {

constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr size_t kMaxDrainBytes = 32 * 1024 * 1024;

// Reads one request off the connection; false when the peer went away or sent garbage.
bool readRequest(SSL* ssl, std::string& buffer, size_t maxBody, HttpRequest& out, bool& keepAlive) {
  size_t headerEnd;
  while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
    if (buffer.size() > kMaxHeaderBytes) return false;
    char chunk[16384];
    const int n = SSL_read(ssl, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
  }
  const std::string head = buffer.substr(0, headerEnd);
  // What follows the blank line stays in the buffer: the start of the body, or of the next request
  // when the peer sends several without waiting.
  buffer.erase(0, headerEnd + 4);

  size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
  // 4, giving path "/a" and query "b=1". With a single space both searches find the same one and
  // the line is refused.
  const size_t sp1 = requestLine.find(' ');
  const size_t sp2 = requestLine.rfind(' ');
  if (sp1 == std::string::npos || sp2 == sp1) return false;
  out.method = requestLine.substr(0, sp1);
  const std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  const size_t q = target.find('?');
  out.path = target.substr(0, q);
  out.query = q == std::string::npos ? std::string() : target.substr(q + 1);
  const bool http10 = requestLine.substr(sp2 + 1) == "HTTP/1.0";
  keepAlive = !http10;

  size_t contentLength = 0;
  // The head was cut before its blank line, so the last header has no line end: the search then
  // gives npos, the rest of the head is taken and the loop ends.
  while (lineEnd != std::string::npos) {
    const size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line =
        head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    const size_t b = value.find_first_not_of(" \t");
    const size_t e = value.find_last_not_of(" \t");
    value = b == std::string::npos ? std::string() : value.substr(b, e - b + 1);
    const std::string name = lowerAscii(line.substr(0, colon));
    if (name == "content-length") {
      try {
        contentLength = std::stoul(value);
      } catch (...) {
        return false;
      }
    } else if (name == "connection") {
      const std::string v = lowerAscii(value);
      if (v == "close") keepAlive = false;
      if (v == "keep-alive") keepAlive = true;
    } else if (name == "transfer-encoding") {
      return false;  // our clients always send a length
    }
    out.headers.emplace_back(name, value);
  }
  if (contentLength > maxBody) {
    // Drain a moderately oversized body so the peer reads the refusal instead of a reset.
    out.bodyTooLarge = true;
    keepAlive = false;
    // Body bytes that came with the head count as read; the min keeps the unsigned subtraction
    // from wrapping when the buffer holds more than the body. A declared length above 32 MiB skips
    // the loop, and the request still goes to the handler.
    size_t left = contentLength - std::min(contentLength, buffer.size());
    buffer.clear();
    while (left > 0 && contentLength <= kMaxDrainBytes) {
      char chunk[16384];
      const int n = SSL_read(ssl, chunk, static_cast<int>(std::min(left, sizeof chunk)));
      if (n <= 0) break;
      left -= static_cast<size_t>(n);
    }
    return true;
  }
  while (buffer.size() < contentLength) {
    char chunk[16384];
    const int n = SSL_read(ssl, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
  }
  out.body = buffer.substr(0, contentLength);
  buffer.erase(0, contentLength);
  return true;
}

bool writeAll(SSL* ssl, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const int chunk = static_cast<int>(std::min<size_t>(data.size() - done, 1 << 20));
    const int n = SSL_write(ssl, data.data() + done, chunk);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

TlsServer::TlsServer(const TlsFiles& files, uint16_t port, size_t maxBodyBytes, Handler handler)
    : maxBody_(maxBodyBytes), handler_(std::move(handler)) {
  ctx_ = SSL_CTX_new(TLS_server_method());
  if (!ctx_) throw std::runtime_error("cannot create a TLS context");
  SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
  if (SSL_CTX_use_certificate_chain_file(ctx_, files.serverCertPath.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx_, files.serverKeyPath.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("cannot load the server certificate");

  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 64) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
}

TlsServer::~TlsServer() {
  // Joins the threads first, as serve() makes its sessions from ctx_.
  stop();
  SSL_CTX_free(ctx_);
}

void TlsServer::start() {
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

void TlsServer::stop() {
  if (stopping_.exchange(true)) return;
  {
    // Taking the mutex after setting the flag closes the gap in waitMs() between its test of the
    // flag and its sleep, so the wake-up isn't missed. The shutdown makes blocked reads and writes
    // on the connections return.
    std::lock_guard lock(mutex_);
    stopCv_.notify_all();
    for (auto& c : connections_)
      if (c->fd >= 0) ::shutdown(c->fd, SHUT_RDWR);
  }
  if (acceptThread_.joinable()) acceptThread_.join();
  std::list<std::unique_ptr<Connection>> all;
  {
    // The accept thread has ended, so no connection is added now. The joins below run without the
    // mutex, which serve() still needs to give up its descriptor.
    std::lock_guard lock(mutex_);
    all.swap(connections_);
  }
  for (auto& c : all) {
    if (c->thread.joinable()) c->thread.join();
  }
  ::close(listenFd_);
}

bool TlsServer::waitMs(int ms) {
  std::unique_lock lock(mutex_);
  return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms),
                           [this] { return stopping_.load(); });
}

void TlsServer::reapFinished() {
  std::list<std::unique_ptr<Connection>> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
      if ((*it)->done) {
        finished.push_back(std::move(*it));
        it = connections_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& c : finished) c->thread.join();
}

void TlsServer::acceptLoop() {
  while (!stopping_) {
    pollfd pfd{listenFd_, POLLIN, 0};
    // The 200 ms limit lets the loop see stopping_ even when no client connects.
    if (::poll(&pfd, 1, 200) <= 0) continue;
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // An idle or stalled peer is dropped rather than holding a thread for ever.
    timeval tv{60, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    reapFinished();
    std::lock_guard lock(mutex_);
    // Tested again under the mutex: stop() may have gone through the list already, and a
    // connection added after that would not be shut down, leaving stop() to wait for its thread.
    if (stopping_) {
      ::close(fd);
      break;
    }
    auto conn = std::make_unique<Connection>();
    conn->fd = fd;
    Connection* raw = conn.get();
    connections_.push_back(std::move(conn));
    raw->thread = std::thread([this, raw] { serve(raw); });
  }
}

void TlsServer::serve(Connection* connection) {
  SSL* ssl = SSL_new(ctx_);
  SSL_set_fd(ssl, connection->fd);
  if (SSL_accept(ssl) == 1) {
    std::string buffer;
    while (!stopping_) {
      HttpRequest request;
      request.peer = "127.0.0.1";
      bool keepAlive = true;
      if (!readRequest(ssl, buffer, maxBody_, request, keepAlive)) break;
      // Runs on the connection's thread, so handler_ can be called from several threads at once.
      HttpResponse response = handler_(request);
      if (response.delayMs > 0 && !waitMs(response.delayMs)) break;
      if (!writeAll(ssl, serializeResponse(response, keepAlive)) || !keepAlive) break;
    }
    SSL_shutdown(ssl);
  }
  ERR_clear_error();
  SSL_free(ssl);
  int fd;
  {
    // The descriptor is withdrawn under the mutex before it is closed; otherwise stop() could shut
    // down a number the system has since given to something else.
    std::lock_guard lock(mutex_);
    fd = connection->fd;
    connection->fd = -1;
  }
  ::close(fd);
  // Must come last: from here reapFinished() may join the thread and free the connection.
  connection->done = true;
}

}  // namespace tw::gateway_standin
