#include "proxy_listener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "listener_io.h"
#include "listener_session.h"

namespace standin {

struct ProxyListener::Shared {
  std::mutex mutex;
  detail::SessionSettings settings;

  detail::SessionSettings snapshot() {
    std::lock_guard lock(mutex);
    return settings;
  }
};

struct ProxyListener::Worker {
  std::thread thread;
  std::atomic<bool> done{false};
  std::shared_ptr<detail::SessionLink> link;
};

namespace {

void closePipe(int (&fds)[2]) {
  for (int& fd : fds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void openPipe(int (&fds)[2]) {
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
    throw ListenerError(std::string("pipe: ") + std::strerror(errno));
}

void signalPipe(const int (&fds)[2]) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(fds[1], &byte, 1);
}

// Only 127.0.0.1: the stand-in never serves other hosts.
detail::Fd bindLoopback(int port) {
  const std::string where = "listen tcp 127.0.0.1:" + std::to_string(port) + ": ";
  detail::Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) throw ListenerError(where + std::strerror(errno));
  const int one = 1;
  ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd.get(), 128) != 0)
    throw ListenerError(where + std::strerror(errno));
  return fd;
}

}  // namespace

RouteDecision RouteDecision::direct(std::string rule, std::string payload) {
  return RouteDecision{Kind::direct, {}, std::move(rule), std::move(payload), {}, {}};
}

RouteDecision RouteDecision::reject(std::string rule, std::string payload) {
  return RouteDecision{Kind::reject, {}, std::move(rule), std::move(payload), {}, {}};
}

RouteDecision RouteDecision::via(std::string outbound, std::string rule, std::string payload) {
  return RouteDecision{
      Kind::outbound, std::move(outbound), std::move(rule), std::move(payload), {}, {}};
}

ListenerSettings ListenerSettings::fromConfig(const nlohmann::ordered_json& config) {
  ListenerSettings out;
  if (!config.is_object()) throw ListenerError("config is not an object");
  if (const auto it = config.find("mixed-port"); it != config.end() && !it->is_null()) {
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 65535)
      throw ListenerError("mixed-port must be an integer from 0 to 65535, not " + it->dump());
    out.port = it->get<int>();
  }
  if (const auto it = config.find("authentication"); it != config.end() && !it->is_null()) {
    if (!it->is_array())
      throw ListenerError("authentication must be a list of \"user:password\" texts");
    for (const auto& entry : *it) {
      const auto colon =
          entry.is_string() ? entry.get_ref<const std::string&>().find(':') : std::string::npos;
      // A malformed entry must not silently leave the port open to everyone.
      if (colon == std::string::npos || colon == 0)
        throw ListenerError("authentication entry is not \"user:password\"");
      const auto& text = entry.get_ref<const std::string&>();
      out.authentication.push_back({text.substr(0, colon), text.substr(colon + 1)});
    }
  }
  if (const auto it = config.find("find-process-mode"); it != config.end() && it->is_string())
    out.findProcess = it->get<std::string>() == "always";
  return out;
}

ProxyListener::ProxyListener(TrafficCounters& counters, Router router)
    : ProxyListener(counters, std::move(router), Limits{}) {}

ProxyListener::ProxyListener(TrafficCounters& counters, Router router, Limits limits)
    : counters_(counters), shared_(std::make_shared<Shared>()) {
  shared_->settings.router = std::move(router);
  shared_->settings.limits = limits;
}

ProxyListener::~ProxyListener() { stop(); }

void ProxyListener::start(const ListenerSettings& settings) {
  if (settings.port < 0 || settings.port > 65535)
    throw ListenerError("mixed-port must be from 0 to 65535");
  std::lock_guard lock(mutex_);
  {
    std::lock_guard shared(shared_->mutex);
    shared_->settings.logins = settings.authentication;
    shared_->settings.findProcess = settings.findProcess;
  }
  const bool running = acceptThread_.joinable();
  if (running && (settings.port == 0 || settings.port == port_)) return;
  // Bind first, so a port in use leaves the running listener as it was.
  detail::Fd fresh = bindLoopback(settings.port);
  int wake[2] = {-1, -1};
  openPipe(wake);
  if (running) {
    stopAccept();
  } else {
    try {
      openPipe(stopPipe_);
    } catch (...) {
      closePipe(wake);
      throw;
    }
  }
  wakePipe_[0] = wake[0];
  wakePipe_[1] = wake[1];
  listenFd_ = fresh.release();
  port_ = detail::localOf(listenFd_).port;
  launchAccept();
}

void ProxyListener::launchAccept() {
  acceptThread_ = std::thread(
      [this, listenFd = listenFd_, wakeFd = wakePipe_[0]] { acceptLoop(listenFd, wakeFd); });
}

void ProxyListener::stopAccept() {
  signalPipe(wakePipe_);
  acceptThread_.join();
  closePipe(wakePipe_);
  ::close(listenFd_);
  listenFd_ = -1;
  port_ = 0;
}

void ProxyListener::stop() {
  std::lock_guard lock(mutex_);
  if (!acceptThread_.joinable()) return;
  stopAccept();
  signalPipe(stopPipe_);
  std::list<std::unique_ptr<Worker>> workers;
  {
    std::lock_guard guard(workersMutex_);
    workers.swap(workers_);
  }
  // A session blocked in a write only wakes when its sockets shut down.
  for (const auto& worker : workers) worker->link->shutdownAll();
  for (const auto& worker : workers) worker->thread.join();
  closePipe(stopPipe_);
}

bool ProxyListener::running() const {
  std::lock_guard lock(mutex_);
  return acceptThread_.joinable();
}

int ProxyListener::port() const { return port_; }

void ProxyListener::setRouter(Router router) {
  std::lock_guard lock(shared_->mutex);
  shared_->settings.router = std::move(router);
}

void ProxyListener::setAuthentication(std::vector<ProxyCredential> credentials) {
  std::lock_guard lock(shared_->mutex);
  shared_->settings.logins = std::move(credentials);
}

void ProxyListener::acceptLoop(int listenFd, int wakeFd) {
  for (;;) {
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents & POLLIN) return;
    if (!(fds[0].revents & POLLIN)) continue;
    const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;  // the client left already, or descriptors ran out for a moment
    reapFinished();
    startSession(client);
  }
}

void ProxyListener::startSession(int client) {
  detail::Fd fd(client);
  detail::SessionSettings settings = shared_->snapshot();
  std::lock_guard lock(workersMutex_);
  if (workers_.size() >= settings.limits.maxConnections)
    return;  // closing at once is the answer a flood gets
  auto worker = std::make_unique<Worker>();
  worker->link = std::make_shared<detail::SessionLink>(client);
  Worker* raw = worker.get();
  try {
    raw->thread = std::thread([raw, fd = std::move(fd), settings = std::move(settings),
                               stopFd = stopPipe_[0], &counters = counters_]() mutable {
      detail::serveSession(std::move(fd), stopFd, raw->link, settings, counters);
      raw->done = true;
    });
  } catch (const std::system_error&) {
    return;  // no thread to be had: the client is closed with `fd`
  }
  workers_.push_back(std::move(worker));
}

void ProxyListener::reapFinished() {
  std::list<std::unique_ptr<Worker>> finished;
  {
    std::lock_guard lock(workersMutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if ((*it)->done) {
        finished.push_back(std::move(*it));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const auto& worker : finished) worker->thread.join();
}

}  // namespace standin
