/*
 * Carries a Unix signal from its handler to the Qt event loop. The handler writes the signal
 * number as one byte into a socket pair, and a notifier on the other end reads it and emits the
 * matching Qt signal.
 */
#include "signal_bridge.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fds[2] = {-1, -1};

void onSignal(int sig) {
  const char byte = static_cast<char>(sig);
  [[maybe_unused]] ssize_t n = ::write(g_fds[0], &byte, 1);
}
}  // namespace

SignalBridge::SignalBridge(QObject* parent, bool withUser1)
    : QObject(parent), m_withUser1(withUser1) {
  // The pair has to exist before the handlers below can write to it; if it cannot be made, no
  // handler is installed.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0) return;
  m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    if (::read(g_fds[1], &byte, 1) != 1) return;
    if (byte == SIGUSR1)
      emit user1();
    else
      emit terminateRequested(byte);
  });
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
  if (m_withUser1) ::sigaction(SIGUSR1, &sa, nullptr);
}

SignalBridge::~SignalBridge() {
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
  if (m_withUser1) ::signal(SIGUSR1, SIG_DFL);
}

#include "moc_signal_bridge.cpp"
