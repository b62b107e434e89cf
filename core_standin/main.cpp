// TarnwickCore stand-in: started by the client with the socket path as its one argument.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "background_tasks.h"
#include "core_link.h"
#include "core_state.h"
#include "event_script.h"
#include "event_ticker.h"
#include "mixed_port.h"
#include "protocol_server.h"
#include "quor_api/frame_codec.h"
#include "standin_hooks.h"
#include "synthetic_load.h"
#include "text_util.h"
#include "traffic_counters.h"

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerm(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &byte, 1);
}

void installSigterm(bool ignore) {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = ignore ? SIG_IGN : onTerm;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
}

// Milliseconds left before the exit hook fires, or -1 (wait forever).
int pollTimeout(const standin::Hooks& hooks, std::chrono::steady_clock::time_point start) {
  if (!hooks.exitAfterMs) return -1;
  const auto left =
      start + std::chrono::milliseconds(*hooks.exitAfterMs) - std::chrono::steady_clock::now();
  return static_cast<int>(
      std::max<long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
}

// Reads the byte the handler wrote; true when the signal is to be ignored.
bool drainSignal(const standin::Hooks& hooks) {
  char byte = 0;
  [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &byte, 1);
  return hooks.ignoreSigterm;
}

// Waits for a signal or the exit timer when there is no connection to serve.
int idle(const standin::Hooks& hooks, std::chrono::steady_clock::time_point start) {
  for (;;) {
    pollfd p{g_signalPipe[0], POLLIN, 0};
    const int n = ::poll(&p, 1, pollTimeout(hooks, start));
    if (n == 0) return hooks.exitCode;
    if (n > 0 && !drainSignal(hooks)) return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("TarnwickCore stand-in 0.1.0\n");
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: TarnwickCore <socket path>\n");
    return 64;
  }
  const auto start = std::chrono::steady_clock::now();
  const standin::Hooks hooks = standin::Hooks::fromEnvironment();
  installSigterm(hooks.ignoreSigterm);
  if (hooks.neverConnect) return idle(hooks, start);

  const int fd = standin::CoreLink::connectWithRetry(argv[1], hooks.connectRetryMs);
  if (fd < 0) {
    std::fprintf(stderr, "TarnwickCore: unable to connect to %s: %s\n", argv[1],
                 std::strerror(errno));
    return 2;
  }
  standin::CoreLink link(fd);
  standin::MethodTable methods;
  standin::registerProtocolMethods(methods);
  standin::registerConfigMethods(methods);
  standin::registerProxyMethods(methods);
  standin::registerTrafficMethods(methods);
  standin::registerResourceMethods(methods);
  standin::registerNetworkMethods(methods);
  // Declared so that teardown runs tasks, then listener, then server: nothing outlives what it
  // uses.
  standin::CoreState state;
  state.coreEpoch = standin::nowMs();
  state.portFile = hooks.portFile;
  state.extraCaFile = hooks.caFile;
  state.dialDirect = hooks.dialDirect;
  state.rulesFile = hooks.rulesFile;
  standin::TrafficCounters counters;
  standin::ProtocolServer server(hooks, link, methods, state);
  standin::ProxyListener listener(counters, [&state](const standin::RouteTarget& target) {
    return standin::routeConnection(state, target);
  });
  standin::BackgroundTasks tasks;
  state.counters = &counters;
  state.listener = &listener;
  state.tasks = &tasks;
  standin::SyntheticLoad synthetic(state, hooks.syntheticConnections, hooks.logsPerSecond);
  state.synthetic = &synthetic;
  standin::EventTicker ticker(state);
  server.sendConnectHooks();
  standin::EventScript script(hooks.eventsFile, server, link);

  quor::frame::FrameReader reader;
  std::vector<std::uint8_t> chunk(64 * 1024);
  std::vector<std::uint8_t> frame;
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {g_signalPipe[0], POLLIN, 0}};
    const int n = ::poll(fds, 2, pollTimeout(hooks, start));
    if (n == 0) return hooks.exitCode;
    if (n < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    if ((fds[1].revents & POLLIN) && !drainSignal(hooks)) return 0;  // SIGTERM
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    const ssize_t got = ::recv(fd, chunk.data(), chunk.size(), 0);
    if (got == 0) return 0;  // the client closed the socket: our session is over
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return 0;
    }
    reader.feed(chunk.data(), static_cast<std::size_t>(got));
    for (;;) {
      const auto status = reader.next(frame);
      if (status == quor::frame::FrameReader::Status::NeedMore) break;
      if (status == quor::frame::FrameReader::Status::TooLarge) {
        std::fprintf(stderr, "TarnwickCore: frame of %u bytes exceeds the cap\n",
                     reader.rejectedLength());
        return 4;
      }
      server.handleFrame(frame);
    }
  }
}
