// PrivateBus: a session bus of a test's own (a forked dbus-daemon), ended with the object.
#pragma once

#include <QString>

#include <signal.h>
#include <sys/types.h>

#include <cstdio>
#include <cstdlib>

namespace tw::test {

struct PrivateBus {
  QString address;  // empty when dbus-daemon could not start
  long pid = 0;

  PrivateBus() {
    FILE* out = ::popen("dbus-daemon --session --print-address=1 --print-pid=1 --fork", "r");
    if (!out) return;
    char line[1024];
    if (std::fgets(line, sizeof line, out)) address = QString::fromUtf8(line).trimmed();
    if (std::fgets(line, sizeof line, out)) pid = std::strtol(line, nullptr, 10);
    ::pclose(out);
  }
  ~PrivateBus() {
    if (pid > 0) ::kill(pid_t(pid), SIGTERM);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
};

}  // namespace tw::test
