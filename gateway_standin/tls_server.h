// The HTTPS listener on 127.0.0.1: one thread per connection, keep-alive, bounded reads.
#pragma once

#include "http_message.h"
#include "test_ca.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

typedef struct ssl_ctx_st SSL_CTX;

namespace tw::gateway_standin {

using Handler = std::function<HttpResponse(const HttpRequest&)>;

class TlsServer {
 public:
  TlsServer(const TlsFiles& files, uint16_t port, size_t maxBodyBytes, Handler handler);
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  uint16_t port() const { return port_; }
  void start();
  // Closes the listener and every open connection, then joins their threads.
  void stop();

 private:
  struct Connection {
    int fd = -1;
    std::thread thread;
    std::atomic<bool> done{false};
  };

  void acceptLoop();
  void serve(Connection* connection);
  // False when the server stops before the time is up.
  bool waitMs(int ms);
  void reapFinished();

  SSL_CTX* ctx_ = nullptr;
  int listenFd_ = -1;
  uint16_t port_ = 0;
  size_t maxBody_;
  Handler handler_;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;
  std::mutex mutex_;
  std::condition_variable stopCv_;
  std::list<std::unique_ptr<Connection>> connections_;
};

}  // namespace tw::gateway_standin
