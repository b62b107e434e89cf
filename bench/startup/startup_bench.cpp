// Start-up: the time from starting a program to its first swapped frame, the runner (showing its
// root) against a Qt Quick hello-world, with the software renderer and with OpenGL (Mesa under
// Xvfb), both in one run. The programs take turns, so both see the same load; medians of N.
// The runner starts on a data folder of its own, warmed by one unmeasured start.
// Usage (on a display): bench_startup [runs] [runner] [hello]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Renderer {
  const char* name;
  std::vector<std::string> env;  // NAME=value, added to the environment
  double targetMs;               // allowed distance from the hello-world
};

struct Start {
  std::optional<double> ms;  // spawn to first frame
  std::string shown;         // the file the program says it showed
  // A view failed to load before that frame (the runner logs "exception: " for each QML error):
  // the frame showed a half-made root and does not count.
  bool broken = false;
};

// Spawns the program with the extra environment, reads its "first-frame <ns> <file>" line and
// waits for it to end (killed after 20 s).
Start startOnce(const std::string& program, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    bool replaced = false;
    for (const auto& x : extraEnv)
      replaced = replaced || entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The log shares the pipe, so what was logged before the frame reads before its line.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  pid_t pid = 0;
  const long long t0 = nowNs();
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  Start result;
  if (rc != 0) {
    close(out[0]);
    std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(rc));
    return result;
  }
  std::string text;
  const long long deadline = t0 + 20'000'000'000LL;
  char buffer[4096];
  for (;;) {
    const long long left = (deadline - nowNs()) / 1'000'000;
    if (left <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    const auto at = text.find("first-frame ");
    if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
      long long ns = 0;
      char shown[256] = {};
      if (std::sscanf(text.c_str() + at, "first-frame %lld %255s", &ns, shown) >= 1) {
        result.ms = static_cast<double>(ns - t0) / 1e6;
        result.shown = shown;
      }
      result.broken = text.rfind("exception: ", at) != std::string::npos;
      break;
    }
  }
  // Let the program end by itself, its log drained so it never blocks on the pipe; a stuck one
  // is killed.
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      close(out[0]);
      return result;
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0 && read(out[0], buffer, sizeof buffer) <= 0) usleep(100'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(out[0]);
  return result;
}

// The one-minute load average: the machine may be shared, and both programs feel it.
std::string loadAverage() {
  std::FILE* f = std::fopen("/proc/loadavg", "r");
  if (!f) return "?";
  char text[64] = {};
  const bool read = std::fscanf(f, "%63s", text) == 1;
  std::fclose(f);
  return read ? text : "?";
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const std::string runner = argc > 2 ? argv[2] : TW_BENCH_RUNNER;
  const std::string hello = argc > 3 ? argv[3] : TW_BENCH_HELLO;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "no display: run under xvfb-run -a\n");
    return 2;
  }
  char folder[] = "/tmp/tw_bench_startup_XXXXXX";
  if (!mkdtemp(folder)) return 2;
  const std::vector<std::string> common{"QT_QPA_PLATFORM=xcb", "TARNWICK_FIRST_FRAME_EXIT=1",
                                        std::string("TARNWICK_DATA_DIR=") + folder};
  const std::vector<Renderer> renderers{
      {"software", {"QT_QUICK_BACKEND=software", "QSG_RHI_BACKEND="}, 60},
      {"OpenGL", {"QT_QUICK_BACKEND=", "QSG_RHI_BACKEND=opengl"}, 100}};

  std::printf(
      "First frame after start, median of %d starts each (the programs take turns),\n"
      "load average %s at the start:\n",
      runs, loadAverage().c_str());
  std::printf("%-9s %12s %12s %10s %10s %8s\n", "renderer", "hello ms", "runner ms", "diff ms",
              "target", "ratio");
  bool ok = true;
  for (const auto& r : renderers) {
    std::vector<std::string> env = common;
    env.insert(env.end(), r.env.begin(), r.env.end());
    // Warm: the data folder's first start creates it; the disk caches fill.
    startOnce(runner, env);
    startOnce(hello, env);
    std::vector<double> ours, floor;
    int failed = 0;
    std::string wrong;
    for (int i = 0; i < runs; ++i) {
      const Start a = startOnce(hello, env);
      const Start b = startOnce(runner, env);
      if (a.ms) floor.push_back(*a.ms);
      if (b.ms && b.shown == "Main.qml" && !b.broken) {
        ours.push_back(*b.ms);
      } else {
        ++failed;
        if (b.ms) wrong = b.broken ? b.shown + " with views that failed to load" : b.shown;
      }
    }
    if (ours.empty() || floor.empty()) {
      std::printf("%-9s %12.1f %12s  no first frame (%d of %d runner starts failed%s%s)\n", r.name,
                  median(floor), "-", failed, runs, wrong.empty() ? "" : ", showed ",
                  wrong.c_str());
      ok = false;
      continue;
    }
    const double h = median(floor), o = median(ours), d = o - h;
    const bool met = d <= r.targetMs;
    ok = ok && met && failed == 0;
    std::printf("%-9s %12.1f %12.1f %10.1f %8s%2.0f %8.2f%s%s\n", r.name, h, o, d, "<=", r.targetMs,
                o / h, met ? "" : "  MISSED", failed ? "  (some starts failed)" : "");
    std::printf("%-9s hello min/max %.1f/%.1f, runner min/max %.1f/%.1f\n", "",
                *std::min_element(floor.begin(), floor.end()),
                *std::max_element(floor.begin(), floor.end()),
                *std::min_element(ours.begin(), ours.end()),
                *std::max_element(ours.begin(), ours.end()));
  }
  std::filesystem::remove_all(folder);
  std::printf("load average %s at the end\n", loadAverage().c_str());
  std::printf("\ncheck: %s\n", ok ? "targets hold" : "TARGETS MISSED");
  return ok ? 0 : 1;
}
