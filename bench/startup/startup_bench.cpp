// Start-up: the time from starting a program to the first frame a user can act on, the runner
// (the sign-in screen, or home when signed in) against a Qt Quick hello-world's first frame, with
// the software renderer and with OpenGL (Mesa under Xvfb), all in one run. Each start gets a
// fresh HOME, so Mesa compiles every shader the frame uses (llvmpipe's JIT takes tens of ms a
// shader); a third row keeps each program's shader cache over its starts, as a user's later
// starts find it. Both programs run on one private session bus, and the runner talks to the
// loopback gateway as `make run` starts it. The programs take turns, the order alternating round by
// round, so both see the same load; medians of N. The runner's first frame with a root (the gate's
// loading page) is printed beside, to show where the time goes, and so are the runner's start-up
// marks (shell/start_marks.h), step by step. Usage (on a display): bench_startup [runs] [runner]
// [hello] [gateway]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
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
  double goal;                   // allowed ratio to the hello-world
  // Each program keeps one Mesa shader cache over its starts (the unmeasured first start fills
  // it), as every start after a user's first does; otherwise the fresh HOME leaves it empty.
  bool warmShaderCache = false;
};

struct Start {
  std::optional<double> ms;           // spawn to the frame measured
  std::optional<double> rootMs;       // spawn to the first frame with a root
  std::string shown;                  // what the program says it showed
  long residentKb = 0;                // its resident memory at that frame
  std::map<std::string, long> parts;  // that memory by kind of mapping, in kB (see residentParts)
  // A view failed to load before that frame (the runner logs "exception: " for each QML error):
  // the frame showed a half-made root and does not count.
  bool broken = false;
  // The runner's "mark <ns> <name>" lines before that frame: ms from the spawn, by step.
  std::vector<std::pair<std::string, double>> marks;
};

// Every "mark <ns> <name>" line in `text` before `end`, as ms after t0.
std::vector<std::pair<std::string, double>> readMarks(const std::string& text, std::size_t end,
                                                      long long t0) {
  std::vector<std::pair<std::string, double>> marks;
  for (std::size_t at = text.find("mark "); at != std::string::npos && at < end;
       at = text.find("mark ", at + 1)) {
    if (at > 0 && text[at - 1] != '\n') continue;
    long long ns = 0;
    char name[64] = {};
    if (std::sscanf(text.c_str() + at, "mark %lld %63s", &ns, name) == 2)
      marks.push_back({name, static_cast<double>(ns - t0) / 1e6});
  }
  return marks;
}

// What a mapping's resident pages are, by its name in smaps: the libraries by file (a Mesa
// driver, ICU's data and our App each show by name), fonts and their caches, the heap, and the
// anonymous rest (malloc arenas, the JavaScript heap, thread stacks, window buffers).
std::string mappingKind(const std::string& name) {
  if (name.empty()) return "anonymous";
  if (name == "[heap]") return "heap";
  if (name[0] == '[') return name;
  if (name.find("/dev/shm") == 0 || name.find("SYSV") == 0) return "shared memory (window)";
  if (name.find("memfd:") == 0) return "memfd";
  if (name.find("/fonts/") != std::string::npos || name.find(".ttf") != std::string::npos ||
      name.find(".otf") != std::string::npos)
    return "font files";
  if (name.find("fontconfig") != std::string::npos) return "fontconfig cache";
  if (name.find("/dev/dri") == 0) return "GPU device";
  std::string base = name.substr(name.rfind('/') + 1);
  // libfoo.so.6.4.2 and libfoo.so.6 are one library.
  if (const auto so = base.find(".so"); so != std::string::npos) base.resize(so + 3);
  return base;
}

// The resident kB of a stopped process by mapping kind.
std::map<std::string, long> residentParts(pid_t pid) {
  std::map<std::string, long> parts;
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/smaps").c_str(), "r");
  if (!f) return parts;
  char line[1024];
  std::string kind;
  while (std::fgets(line, sizeof line, f)) {
    unsigned long a = 0, b = 0;
    char perms[8] = {};
    int consumed = 0;
    if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s%n", &a, &b, perms, &consumed) == 3 &&
        consumed > 0) {
      std::string name(line + consumed);
      name.erase(0, name.find_first_not_of(" \t"));
      while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
      kind = mappingKind(name);
      continue;
    }
    long kb = 0;
    if (std::sscanf(line, "Rss: %ld kB", &kb) == 1) parts[kind] += kb;
  }
  std::fclose(f);
  return parts;
}

// Spawns the program with the extra environment, reads its "<marker> <ns> <what>" line (and the
// runner's "first-frame" line before it) and waits for it to end (killed after 20 s).
Start startOnce(const std::string& program, const std::vector<std::string>& extraEnv,
                const std::string& marker) {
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
    const auto root = text.find("first-frame ");
    if (root != std::string::npos && !result.rootMs && text.find('\n', root) != std::string::npos) {
      long long ns = 0;
      if (std::sscanf(text.c_str() + root, "first-frame %lld", &ns) == 1)
        result.rootMs = static_cast<double>(ns - t0) / 1e6;
    }
    const auto at = text.find(marker + " ");
    if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
      long long ns = 0;
      char shown[256] = {};
      long kb = 0;
      if (std::sscanf(text.c_str() + at + marker.size(), " %lld %255s %ld", &ns, shown, &kb) >= 1) {
        result.ms = static_cast<double>(ns - t0) / 1e6;
        result.shown = shown;
        result.residentKb = kb;
      }
      result.broken = text.rfind("exception: ", at) != std::string::npos;
      result.marks = readMarks(text, at, t0);
      // Held still while its mappings are read: it starts to exit right after the line.
      kill(pid, SIGSTOP);
      result.parts = residentParts(pid);
      kill(pid, SIGCONT);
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

// A helper process of the run (the session bus, the gateway), ended with the object.
struct Daemon {
  pid_t pid = 0;
  ~Daemon() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Starts `argv` with its stdout on a pipe and returns the first line it prints (empty after 10 s).
std::string spawnForLine(Daemon& daemon, std::vector<std::string> argv) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const int rc = posix_spawnp(&daemon.pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string line;
  if (rc == 0) {
    char c = 0;
    pollfd p{out[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
  }
  close(out[0]);
  return line;
}

std::string readFile(const std::filesystem::path& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// Starts the loopback gateway in `folder` and returns the environment it announces (its
// gateway.env lines), empty when it did not come up.
std::vector<std::string> startGateway(Daemon& daemon, const std::string& program,
                                      const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::string arg0 = program, flag = "--state-dir", dir = folder.string();
  char* argv[] = {arg0.data(), flag.data(), dir.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawn(&daemon.pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return {};
  // gateway.json is written last, once the gateway listens.
  for (int i = 0; i < 100 && readFile(folder / "gateway.json").empty(); ++i) usleep(100'000);
  std::vector<std::string> env{"TARNWICK_GATEWAY_DIR=" + folder.string()};
  const std::string text = readFile(folder / "gateway.env");
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.find('=') != std::string::npos && line[0] != '#') env.push_back(line);
    at = end + 1;
  }
  return env.size() > 1 ? env : std::vector<std::string>{};
}

// A fresh HOME for one start: nothing cached, nothing stored.
std::vector<std::string> freshHome(const std::filesystem::path& top, int n) {
  const std::filesystem::path home = top / ("home-" + std::to_string(n));
  std::filesystem::create_directories(home);
  return {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
          "XDG_CACHE_HOME=" + (home / ".cache").string(),
          "XDG_DATA_HOME=" + (home / ".local/share").string(),
          "TARNWICK_DATA_DIR=" + (home / "data").string()};
}

// The kinds of mapping that add most to the runner's resident memory over the hello-world's,
// medians of the starts (a kind a start lacks counts 0 there).
void printLargestParts(const std::map<std::string, std::vector<double>>& ours,
                       const std::map<std::string, std::vector<double>>& floor) {
  auto at = [](const std::map<std::string, std::vector<double>>& m, const std::string& kind) {
    const auto it = m.find(kind);
    return it == m.end() ? 0.0 : median(it->second);
  };
  std::vector<std::pair<double, std::string>> extra;
  for (const auto& [kind, mb] : ours) extra.push_back({median(mb) - at(floor, kind), kind});
  std::sort(extra.begin(), extra.end(), std::greater<>());
  std::printf("%-9s largest parts over the hello-world (runner MB - hello MB):\n", "");
  for (std::size_t i = 0; i < extra.size() && i < 14; ++i)
    std::printf("%-9s   %-34s %6.1f - %6.1f = %+6.1f\n", "", extra[i].second.c_str(),
                at(ours, extra[i].second), at(floor, extra[i].second), extra[i].first);
}

// The runner's marks, medians over its starts in the order the first start gave them, each with
// the time since the one before: where the time to the first usable frame goes.
void printMarks(const std::vector<std::vector<std::pair<std::string, double>>>& starts, double root,
                double usable) {
  if (starts.empty() || starts.front().empty()) return;
  std::vector<std::pair<std::string, double>> steps;
  for (const auto& [name, ms] : starts.front()) {
    std::vector<double> all;
    for (const auto& start : starts)
      for (const auto& [n, m] : start)
        if (n == name) {
          all.push_back(m);
          break;
        }
    steps.push_back({name, median(all)});
  }
  steps.push_back({"(root frame)", root});
  steps.push_back({"(usable frame)", usable});
  std::stable_sort(steps.begin(), steps.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::printf(
      "%-9s where the time goes (median ms after the spawn, step = since the one before):\n", "");
  double before = 0;
  for (const auto& [name, ms] : steps) {
    std::printf("%-9s   %-22s %7.1f %+7.1f\n", "", name.c_str(), ms, ms - before);
    before = ms;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const std::string runner = argc > 2 ? argv[2] : TW_BENCH_RUNNER;
  const std::string hello = argc > 3 ? argv[3] : TW_BENCH_HELLO;
  const std::string gatewayProgram = argc > 4 ? argv[4] : TW_BENCH_GATEWAY;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "no display: run under xvfb-run -a\n");
    return 2;
  }
  char folder[] = "/tmp/tw_bench_startup_XXXXXX";
  if (!mkdtemp(folder)) return 2;
  const std::filesystem::path top(folder);
  Daemon bus, gateway;
  const std::string busAddress =
      spawnForLine(bus, {"dbus-daemon", "--session", "--nofork", "--print-address=1"});
  if (busAddress.empty()) {
    std::fprintf(stderr, "no private session bus (dbus-daemon)\n");
    return 2;
  }
  const std::vector<std::string> gatewayEnv = startGateway(gateway, gatewayProgram, top / "gw");
  if (gatewayEnv.empty()) {
    std::fprintf(stderr, "the loopback gateway did not announce itself\n");
    return 2;
  }
  std::vector<std::string> common{"QT_QPA_PLATFORM=xcb", "DBUS_SESSION_BUS_ADDRESS=" + busAddress};
  std::vector<std::string> runnerOnly{"TARNWICK_FIRST_FRAME_EXIT=usable"};
  runnerOnly.insert(runnerOnly.end(), gatewayEnv.begin(), gatewayEnv.end());
  const std::vector<Renderer> renderers{
      {"software", {"QT_QUICK_BACKEND=software", "QSG_RHI_BACKEND="}, 1.5},
      {"OpenGL", {"QT_QUICK_BACKEND=", "QSG_RHI_BACKEND=opengl"}, 1.5},
      {"GL warm", {"QT_QUICK_BACKEND=", "QSG_RHI_BACKEND=opengl"}, 1.5, true}};

  std::printf(
      "First usable frame (runner: sign-in or home) against the hello-world's first frame,\n"
      "fresh HOME each start, median of %d rounds (order alternating), load average %s at the "
      "start:\n",
      runs, loadAverage().c_str());
  std::printf("%-9s %10s %10s %10s %8s %8s\n", "renderer", "hello ms", "root ms", "usable ms",
              "ratio", "goal");
  bool ok = true;
  int home = 0;
  for (const auto& r : renderers) {
    auto envFor = [&](bool isRunner) {
      std::vector<std::string> env = common;
      env.insert(env.end(), r.env.begin(), r.env.end());
      const auto h = freshHome(top, home++);
      env.insert(env.end(), h.begin(), h.end());
      if (isRunner) env.insert(env.end(), runnerOnly.begin(), runnerOnly.end());
      if (r.warmShaderCache)
        env.push_back("MESA_SHADER_CACHE_DIR=" +
                      (top / (isRunner ? "mesa-runner" : "mesa-hello")).string());
      return env;
    };
    auto runRunner = [&] { return startOnce(runner, envFor(true), "usable-frame"); };
    auto runHello = [&] { return startOnce(hello, envFor(false), "first-frame"); };
    // One unmeasured start of each fills the disk caches (not the HOME: each start has its own).
    runRunner();
    runHello();
    std::vector<double> ours, roots, floor, oursMb, floorMb;
    std::vector<std::vector<std::pair<std::string, double>>> marks;
    // Per kind of mapping, the resident MB of every start of each program.
    std::map<std::string, std::vector<double>> oursParts, floorParts;
    int failed = 0;
    std::string wrong;
    for (int i = 0; i < runs; ++i) {
      Start a, b;
      if (i % 2 == 0) {
        a = runHello();
        b = runRunner();
      } else {
        b = runRunner();
        a = runHello();
      }
      if (a.ms) floor.push_back(*a.ms);
      if (a.residentKb) floorMb.push_back(a.residentKb / 1024.0);
      for (const auto& [kind, kb] : a.parts) floorParts[kind].push_back(kb / 1024.0);
      if (b.ms && !b.broken) {
        ours.push_back(*b.ms);
        if (b.residentKb) oursMb.push_back(b.residentKb / 1024.0);
        for (const auto& [kind, kb] : b.parts) oursParts[kind].push_back(kb / 1024.0);
        if (b.rootMs) roots.push_back(*b.rootMs);
        marks.push_back(b.marks);
      } else {
        ++failed;
        if (b.broken) wrong = b.shown + " with views that failed to load";
      }
    }
    if (ours.empty() || floor.empty()) {
      std::printf("%-9s %10.1f %10s %10s  no usable frame (%d of %d runner starts failed%s%s)\n",
                  r.name, median(floor), "-", "-", failed, runs, wrong.empty() ? "" : ", showed ",
                  wrong.c_str());
      ok = false;
      continue;
    }
    const double h = median(floor), o = median(ours), ratio = o / h;
    const bool met = ratio <= r.goal;
    ok = ok && met && failed == 0;
    std::printf("%-9s %10.1f %10.1f %10.1f %7.2fx %6s%.1fx%s%s\n", r.name, h, median(roots), o,
                ratio, "<=", r.goal, met ? "" : "  MISSED", failed ? "  (some starts failed)" : "");
    std::printf("%-9s hello min/max %.1f/%.1f, runner min/max %.1f/%.1f\n", "",
                *std::min_element(floor.begin(), floor.end()),
                *std::max_element(floor.begin(), floor.end()),
                *std::min_element(ours.begin(), ours.end()),
                *std::max_element(ours.begin(), ours.end()));
    printMarks(marks, median(roots), o);
    if (!oursMb.empty() && !floorMb.empty()) {
      const double extra = median(oursMb) - median(floorMb);
      std::printf(
          "%-9s resident at that frame: hello %.1f MB, runner %.1f MB, floor + %.1f MB "
          "(goal <= floor + 40 MB)%s\n",
          "", median(floorMb), median(oursMb), extra, extra <= 40 ? "" : "  MISSED");
      ok = ok && extra <= 40;
      printLargestParts(oursParts, floorParts);
    }
  }
  std::filesystem::remove_all(folder);
  std::printf("load average %s at the end\n", loadAverage().c_str());
  std::printf("\ncheck: %s\n", ok ? "targets hold" : "TARGETS MISSED");
  return ok ? 0 : 1;
}
