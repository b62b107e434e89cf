// The whole client connected and idle on home, measured from outside: a private display, buses,
// the loopback gateway and the real runner (the accessibility walks' driver), signed in with the
// demo account and connected through the accessibility tree, then left alone. Over a window of
// seconds the client's CPU (all threads) and the frames it puts on its window (X damage) are read
// beside the floor's: a Qt Quick hello-world ticking one text a second on a window of the client's
// size, in the same display with the same renderer and accessibility. The floor runs only while it
// is measured; the two take turns, the order alternating round by round. Software renderer, then
// OpenGL (llvmpipe). Prints medians and ratios; asserts nothing.
// Usage (needs Xvfb, dbus-daemon and at-spi-bus-launcher):
// bench_idle_connected [rounds] [seconds] [software|OpenGL [hold seconds]]
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "a11y/a11y_session.h"
#include "a11y/atspi_tree.h"
#include "support/port_holder.h"

// After Qt (atspi_tree.h pulls in GLib only): Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using namespace tw::a11y::test;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A process's CPU: the sum of its threads' run time in ns (schedstat), the figure compared, and
// utime+stime of /proc/<pid>/stat (the ended threads too, but in 10 ms ticks: a few ticks over a
// span at 0.1 % of a core). `threads` tells whether threads came or went between two readings.
struct Cpu {
  double statMs = 0;
  double runMs = 0;
  std::vector<std::string> threads;
};

Cpu cpuOf(pid_t pid) {
  Cpu cpu;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const auto close = text.rfind(')');
  if (close != std::string::npos) {
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stoull(field);
      if (i == 15) stime = std::stoull(field);
    }
    cpu.statMs = double(utime + stime) * 1000.0 / double(::sysconf(_SC_CLK_TCK));
  }
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (in >> ns) cpu.runMs += double(ns) / 1e6;
    cpu.threads.push_back(task.path().filename().string());
  }
  std::sort(cpu.threads.begin(), cpu.threads.end());
  return cpu;
}

// The X damage extension, opened at run time (its development files are not installed here):
// each rectangle a program draws to its window arrives as one event.
struct Damage {
  using Query = int (*)(Display*, int*, int*);
  using Create = unsigned long (*)(Display*, Drawable, int);
  using Destroy = void (*)(Display*, unsigned long);
  // As XDamageNotifyEvent.
  struct Notify {
    int type;
    unsigned long serial;
    Bool sendEvent;
    Display* display;
    Drawable drawable;
    unsigned long damage;
    int level;
    Bool more;
    Time timestamp;
    XRectangle area;
    XRectangle geometry;
  };
  Query query = nullptr;
  Create create = nullptr;
  Destroy destroy = nullptr;
  int eventBase = 0;

  explicit Damage(Display* display) {
    void* lib = ::dlopen("libXdamage.so.1", RTLD_NOW);
    if (!lib) return;
    query = reinterpret_cast<Query>(::dlsym(lib, "XDamageQueryExtension"));
    create = reinterpret_cast<Create>(::dlsym(lib, "XDamageCreate"));
    destroy = reinterpret_cast<Destroy>(::dlsym(lib, "XDamageDestroy"));
    int errorBase = 0;
    if (!query || !create || !destroy || !query(display, &eventBase, &errorBase)) create = nullptr;
  }
  bool ready() const { return create != nullptr; }
};

struct Reading {
  double statMs = 0, runMs = 0;  // CPU over the span
  double seconds = 0;
  int frames = 0;     // bursts of damage, apart by more than 20 ms
  double pixels = 0;  // damaged pixels over the span
  bool windowSeen = false;
  bool threadsChanged = false;  // the run time then misses what an ended thread ran
};

// The program's CPU and the frames on its window over `span`.
Reading measure(Display* display, const Damage& damage, pid_t pid, std::chrono::seconds span) {
  Reading r;
  const Window window = tw::a11y::test::mappedWindowOf(display, DefaultRootWindow(display), pid);
  unsigned long handle = 0;
  if (window != None && damage.ready()) {
    handle = damage.create(display, window, 0 /* raw rectangles */);
    r.windowSeen = true;
  }
  XSync(display, False);
  while (XPending(display)) {
    XEvent e;
    XNextEvent(display, &e);
  }
  const Cpu before = cpuOf(pid);
  const auto start = Clock::now();
  long lastMs = -1000;
  while (Clock::now() - start < span) {
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type != damage.eventBase) continue;
      const auto* n = reinterpret_cast<const Damage::Notify*>(&e);
      const long ms = long(n->timestamp);
      if (ms - lastMs > 20) ++r.frames;
      lastMs = ms;
      r.pixels += double(n->area.width) * n->area.height;
    }
    std::this_thread::sleep_for(5ms);
  }
  const Cpu after = cpuOf(pid);
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  r.statMs = after.statMs - before.statMs;
  r.runMs = after.runMs - before.runMs;
  r.threadsChanged = after.threads != before.threads;
  if (handle) damage.destroy(display, handle);
  XSync(display, False);
  return r;
}

// Signs in with the demo account and connects, as the second-day walk does. Empty when connected.
std::string signInAndConnect(A11ySession& session) {
  atspi_init();
  std::shared_ptr<AtspiAccessible> app;
  auto tree = [&] { return app ? snapshot(app.get()) : Tree{}; };
  auto fields = [](const Tree& t) {
    std::vector<const Node*> out;
    for (const Node& n : t)
      if (n.isField()) out.push_back(&n);
    return out;
  };
  auto showing = [&](const std::string& name, std::chrono::milliseconds limit) {
    return waitFor([&] { return findNamed(tree(), ATSPI_ROLE_PUSH_BUTTON, name) != nullptr; },
                   limit);
  };
  if (!waitFor(
          [&] {
            app = findApplication(session.clientPid());
            return app && fields(tree()).size() == 2;
          },
          90s))
    return "no sign-in form";
  Keyboard keys(session.display());
  if (!keys.ready() || !keys.focusWindowOf(session.clientPid())) return "no window";
  const auto demo = session.gateway()["demo"];
  for (int i = 0; i < 2; ++i) {
    const Tree t = tree();
    const auto found = fields(t);
    if (found.size() != 2 || !grabFocus(*found[size_t(i)])) return "no field";
    waitFor([] { return false; }, 300ms);
    keys.type(demo[i == 0 ? "identifier" : "password"].get<std::string>());
  }
  keys.key(XK_Return);
  if (!showing("Connect", 60s)) return "not signed in";
  {
    const Tree t = tree();
    const Node* button = findNamed(t, ATSPI_ROLE_PUSH_BUTTON, "Connect");
    if (!button || !press(*button)) return "no Connect";
  }
  if (!showing("Disconnect", 90s)) return "not connected";
  return {};
}

struct Renderer {
  const char* name;
  const char* backend;  // QT_QUICK_BACKEND, empty for the default
  const char* rhi;      // QSG_RHI_BACKEND, empty for the default
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const auto span = std::chrono::seconds(argc > 2 ? std::max(2, std::atoi(argv[2])) : 20);
  if (argc <= 3)
    std::printf("connected and idle on home: %d rounds of %lld s each, client and floor in turns\n",
                rounds, static_cast<long long>(span.count()));
  const std::vector<Renderer> renderers{{"software", "software", ""}, {"OpenGL", "", "opengl"}};
  // Each renderer in a process of its own, with its own display and buses: the AT-SPI library
  // keeps its first bus for the life of a process.
  if (argc <= 3) {
    int status = 0;
    for (const Renderer& renderer : renderers) {
      const std::string command = std::string(argv[0]) + " " + std::to_string(rounds) + " " +
                                  std::to_string(span.count()) + " " + renderer.name;
      std::fflush(stdout);
      status |= std::system(command.c_str());
    }
    return status == 0 ? 0 : 1;
  }
  for (const Renderer& renderer : renderers) {
    if (std::string(argv[3]) != renderer.name) continue;
    ::setenv("QT_QUICK_BACKEND", renderer.backend, 1);
    ::setenv("QSG_RHI_BACKEND", renderer.rhi, 1);
    // The mixed port free just now: another client on this machine may hold the usual one.
    tw::test::PortHolder probe;
    const int port = probe.port;
    ::close(probe.fd);
    probe.fd = -1;
    A11ySession session([port](const std::string& data) {
      const nlohmann::json config = {{"patchClashConfig", {{"mixed-port", port}}}};
      std::ofstream(data + "/shared_preferences.json")
          << nlohmann::json{{"config", config.dump()}, {"version", 1}}.dump();
    });
    if (!session.failure().empty()) {
      std::printf("%s: the session did not start: %s\n", renderer.name, session.failure().c_str());
      return 1;
    }
    if (const std::string failed = signInAndConnect(session); !failed.empty()) {
      std::printf("%s: %s\n%s\n", renderer.name, failed.c_str(), session.clientLog().c_str());
      return 1;
    }
    Display* display = XOpenDisplay(session.display().c_str());
    if (!display) return 1;
    const Damage damage(display);
    if (!damage.ready()) std::printf("no X damage extension: frames are not counted\n");
    // The run time and rates start; the connect animations end.
    std::this_thread::sleep_for(10s);
    XWindowAttributes a{};
    const Window window =
        tw::a11y::test::mappedWindowOf(display, DefaultRootWindow(display), session.clientPid());
    if (window == None || !XGetWindowAttributes(display, window, &a)) {
      std::printf("%s: no client window\n", renderer.name);
      return 1;
    }
    std::printf("%s: client window %dx%d\n", renderer.name, a.width, a.height);
    // "hold": the connected client is left running for a profiler, its pid and display printed.
    if (argc > 4) {
      std::printf("client pid %d on display %s, held for %s s\n", int(session.clientPid()),
                  session.display().c_str(), argv[4]);
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::seconds(std::atoi(argv[4])));
      return 0;
    }

    std::vector<double> clientCpu, floorCpu, clientStat, floorStat, clientFrames, floorFrames,
        clientPixels, floorPixels, ratios;
    for (int round = 0; round < rounds; ++round) {
      Reading client, floor;
      for (int turn = 0; turn < 2; ++turn) {
        const bool clientTurn = (turn == 0) == (round % 2 == 0);
        if (clientTurn) {
          client = measure(display, damage, session.clientPid(), span);
          continue;
        }
        std::map<std::string, std::string> env;
        for (char** e = environ; *e; ++e) {
          const std::string entry = *e;
          const auto eq = entry.find('=');
          if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        // As the client has it: on the same buses, accessibility on.
        env.erase("AT_SPI_BUS_ADDRESS");
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
        env["QT_QPA_PLATFORM"] = "xcb";
        Child ticker({TW_BENCH_TICKER, std::to_string(a.width), std::to_string(a.height)}, env,
                     "/dev/null");
        std::this_thread::sleep_for(4s);
        floor = measure(display, damage, ticker.pid(), span);
        ticker.stop();
        // The client's window is drawn again where the floor's covered it.
        std::this_thread::sleep_for(2s);
      }
      // Per cent of a core.
      clientCpu.push_back(client.runMs / client.seconds * 0.1);
      floorCpu.push_back(floor.runMs / floor.seconds * 0.1);
      clientStat.push_back(client.statMs / client.seconds * 0.1);
      floorStat.push_back(floor.statMs / floor.seconds * 0.1);
      clientFrames.push_back(client.frames / client.seconds);
      floorFrames.push_back(floor.frames / floor.seconds);
      clientPixels.push_back(client.frames ? client.pixels / client.frames : 0);
      floorPixels.push_back(floor.frames ? floor.pixels / floor.frames : 0);
      ratios.push_back(floorCpu.back() > 0 ? clientCpu.back() / floorCpu.back() : 0);
      std::printf(
          "  round %d: client %.3f %% of a core (%.2f frames/s), floor %.3f %% (%.2f frames/s): "
          "%.2fx; utime+stime %.2f %% vs %.2f %%%s%s%s\n",
          round + 1, clientCpu.back(), clientFrames.back(), floorCpu.back(), floorFrames.back(),
          ratios.back(), clientStat.back(), floorStat.back(),
          client.windowSeen ? "" : "  [no client window]",
          floor.windowSeen ? "" : "  [no floor window]",
          client.threadsChanged || floor.threadsChanged ? "  [threads came or went]" : "");
    }
    std::printf(
        "%s: client %.3f %% of a core, floor %.3f %%: %.2fx (goal <= 1.5x, median of the rounds' "
        "ratios)\n",
        renderer.name, median(clientCpu), median(floorCpu), median(ratios));
    std::printf(
        "%s: frames/s client %.2f floor %.2f; damaged pixels a frame client %.0f floor %.0f "
        "(window %d)\n",
        renderer.name, median(clientFrames), median(floorFrames), median(clientPixels),
        median(floorPixels), a.width * a.height);
    std::fflush(stdout);
    XCloseDisplay(display);
  }
  return 0;
}
