// Frames of the profiles page while a subscription is added: the real download client fetches it
// from a loopback server, the stand-in core checks it, the card appears and the first profile is
// set up. Prints the longest frame of that stretch beside the longest frame of the same window
// idle just before (the floor, measured in the same run), and their ratio, in wall time and in
// the main thread's own CPU time; asserts nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QQuickItem>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "actions/core_action.h"
#include "actions/profile_downloader.h"
#include "actions/proxies_action.h"
#include "actions/proxies_core.h"
#include "base/installed.h"
#include "bench/support/large_subscription.h"
#include "core/core_controller.h"
#include "core/core_e2e_fixture.h"
#include "core/core_event_manager.h"
#include "core/core_handler_over.h"
#include "core/desktop/direct_core_launcher.h"
#include "desktop/request.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "providers/setup/core_seams.h"
#include "shell/neighbour_bindings.h"
#include "support/run_services.h"
#include "support/view_fixture.h"
#include "views_profiles/profiles_bench.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace {

using namespace std::chrono_literals;
using tw::test::ViewFixture;

// Serves one body on a loopback port from its own thread, so its copies and writes are not
// counted as the page's frames; every answer closes.
class SubscriptionServer {
 public:
  explicit SubscriptionServer(std::string body) {
    response_ =
        "HTTP/1.1 200 OK\r\nContent-Type: text/yaml\r\n"
        "Content-Disposition: attachment; filename=bench.yaml\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~SubscriptionServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/sub.yaml"; }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::string request;
      char chunk[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, static_cast<std::size_t>(n));
      }
      for (std::size_t sent = 0; sent < response_.size();) {
        const ssize_t n =
            ::send(fd, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::close(fd);
    }
  }

  std::string response_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The main thread's own CPU time: the fixture's virtual scheduler waits inside a frame for work
// handed to the worker pool, which the application's event loop never does.
double threadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Frames {
  std::vector<double> ms;   // wall time, waits for workers included
  std::vector<double> cpu;  // the main thread's CPU time
  double longestCpu() const { return cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end()); }
  double longest() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
  double median() const {
    std::vector<double> s = ms;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[s.size() / 2];
  }
};

// One page, one core, one server: the idle floor, then one subscription added.
class AddRun {
 public:
  explicit AddRun(const std::string& body) {
    f = std::make_unique<ViewFixture>(QSize(1000, 700), [this] { return makeCore(); });
    server = std::make_unique<SubscriptionServer>(body);
    auto& c = f->container();
    keep = c.listen(tw::configProvider, [](const tw::Config*, const tw::Config&) {});
    c.notifier(tw::patchClashConfigProvider).update([](tw::PatchClashConfig p) {
      p.mixedPort = 0;
      return p;
    });
    tw::globalState().appliedConfigMd5.reset();
    static bool bridged = false;  // the native library is loaded once per process
    if (!std::exchange(bridged, true)) waitFor(tw::quor::QuorLib::init());
    waitFor(c.notifier(tw::coreActionProvider).startCore());
  }
  ~AddRun() {
    f->unload();
    waitFor(controller->close());
    keep = {};
    controller.reset();
    service.reset();
    server.reset();
    f.reset();
  }

  // Runs frames until `done`, timing each; virtual time never runs ahead of the wall clock, since
  // the core and the server are real. False when the cap passed first.
  bool frames(Frames& out, const std::function<bool()>& done, std::chrono::seconds cap = 60s) {
    const auto start = std::chrono::steady_clock::now();
    std::chrono::milliseconds moved{0};
    while (!done()) {
      const auto wall = std::chrono::steady_clock::now() - start;
      if (wall > cap) return false;
      QElapsedTimer t;
      t.start();
      const double cpuStart = threadCpuMs();
      if (moved > wall) {
        f->settle();
      } else {
        f->advance(ViewFixture::kFrame);
        moved += ViewFixture::kFrame;
      }
      out.ms.push_back(t.nsecsElapsed() / 1e6);
      out.cpu.push_back(threadCpuMs() - cpuStart);
      // Lines up the slow frames with `perf record -k CLOCK_MONOTONIC` samples.
      if (std::getenv("TW_BENCH_SLOW_FRAMES") && out.ms.back() > 15) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("slow frame %.2f ms ending at %ld.%09ld\n", out.ms.back(), now.tv_sec,
                    now.tv_nsec);
      }
      if (moved > wall) QThread::msleep(2);
    }
    return true;
  }
  bool framesFor(Frames& out, std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    return frames(out, [&] { return std::chrono::steady_clock::now() >= end; });
  }
  int cards() {
    int n = 0;
    f->findWhere([&](QQuickItem* i) {
      if (i->objectName().startsWith("profileCard_") && i->isVisible()) ++n;
      return false;
    });
    return n;
  }
  bool openUrlDialog() {
    if (!f->load(tw::test::kProfilesWalkHost) || !f->find("profilesAdd")) return false;
    f->advance(600ms);
    f->click(f->find("profilesAdd"));
    f->advance(500ms);
    QQuickItem* row = f->findWhere([&](QQuickItem* item) {
      QObject* menuItem = item->property("item").value<QObject*>();
      return menuItem && menuItem->property("label").toString() == "Import from URL" &&
             item->isVisible() && item->property("index").toInt() >= 0;
    });
    if (!row) return false;
    const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    f->press(at);
    f->release(at);
    f->advance(700ms);
    QQuickItem* field = f->find("inputField");
    if (!field) return false;
    field->setProperty("text", QString::fromStdString(server->url()));
    return true;
  }
  void submit() { f->click(f->find("submitAction")); }

  std::unique_ptr<ViewFixture> f;

 private:
  std::vector<tw::state::Override> makeCore() {
    const std::string socket = (bench.home / "core.sock").string();
    auto direct = std::make_shared<tw::core::DirectCoreLauncher>(tw::core::test::corePath(),
                                                                 [](const std::string&) {});
    auto lifecycle = std::make_unique<tw::core::DesktopCoreLifecycle>(
        tw::core::HelperLauncherResolver(direct),
        [socket] { return tw::core::IpcCoreTransport::create(socket); });
    tw::core::CoreRpcClient::Options options;
    options.spillFolder = bench.home / "responses";
    service = std::make_unique<tw::core::CoreService>(std::move(lifecycle), std::move(options),
                                                      [](tw::CoreEvent) {});
    tw::core::CoreController::Paths corePaths;
    corePaths.homeDir = bench.home;
    corePaths.loadAsset = [](const std::string& name) { return "asset " + name; };
    corePaths.profilePath = [this](const std::string& id) {
      return bench.paths->getProfilePath(id);
    };
    controller = std::make_unique<tw::core::CoreController>(*service, std::move(corePaths));
    bench.core = tw::makeControllerFacade(*controller);
    bench.handler = std::make_shared<tw::core::test::HandlerOver>(*controller);
    bench.download = tw::requestProfileDownloader(tw::desktop::request());
    std::vector<tw::state::Override> extra = tw::coreSeamOverrides(*controller);
    extra.push_back(
        tw::proxiesCoreProvider.overrideWithValue(tw::makeControllerProxiesCore(*controller)));
    bench.extendPorts = [this](tw::ActionPorts& ports, tw::state::Container& c) {
      tw::bindProxiesPorts(ports, c);
      tw::bindScriptPorts(ports, *bench.paths);
    };
    return bench.overrides(std::move(extra));
  }
  template <class T>
  void waitFor(const tw::async::Future<T>& future) {
    Frames ignored;
    frames(ignored, [&] { return future.isReady(); });
    future.value();
  }

  tw::test::ProfilesBench bench;
  std::unique_ptr<SubscriptionServer> server;
  tw::InstalledService<tw::desktop::Request> downloads;
  std::unique_ptr<tw::core::CoreService> service;
  std::unique_ptr<tw::core::CoreController> controller;
  tw::state::Subscription keep;
};

int measure(const char* what, const std::string& body) {
  AddRun run(body);
  if (!run.openUrlDialog()) {
    std::printf("%s: the add dialog did not open\n", what);
    return 1;
  }
  Frames idle;
  run.framesFor(idle, 2s);
  Frames untilCard;
  run.submit();
  const bool appeared = run.frames(untilCard, [&] { return run.cards() > 0; });
  // The first profile becomes the current one: its set-up belongs to the same stretch.
  Frames afterCard;
  run.framesFor(afterCard, 1500ms);
  if (!appeared) {
    std::printf("%s: no card appeared\n", what);
    return 1;
  }
  Frames adding = untilCard;
  adding.ms.insert(adding.ms.end(), afterCard.ms.begin(), afterCard.ms.end());
  adding.cpu.insert(adding.cpu.end(), afterCard.cpu.begin(), afterCard.cpu.end());
  const double floor = std::max(idle.longest(), 0.001);
  const double cpuFloor = std::max(idle.longestCpu(), 0.001);
  // The last frame before the card was seen is the one that made it.
  const double cardFrameCpu = untilCard.cpu.back();
  const auto heaviest = std::max_element(untilCard.cpu.begin(), untilCard.cpu.end());
  std::printf(
      "%-22s %7.1f KB, %4zu frames: longest frame %6.2f ms (until the card %6.2f, after it "
      "%6.2f), idle floor %5.2f ms, ratio %5.1f; main-thread CPU %6.2f ms (until the card "
      "%6.2f at frame %td of %zu, the card's own frame %6.2f, after it %6.2f), idle floor %5.2f "
      "ms, ratio %5.1f\n",
      what, body.size() / 1024.0, adding.ms.size(), adding.longest(), untilCard.longest(),
      afterCard.longest(), floor, adding.longest() / floor, adding.longestCpu(),
      untilCard.longestCpu(), heaviest - untilCard.cpu.begin(), untilCard.cpu.size(), cardFrameCpu,
      afterCard.longestCpu(), cpuFloor, adding.longestCpu() / cpuFloor);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The software renderer offscreen, then OpenGL on a display (Xvfb included) in a second run of
  // this program: the platform is chosen once per process.
  const bool openGl = argc > 1 && std::string(argv[1]) == "opengl";
  if (openGl) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_QUICK_BACKEND");
    qputenv("QSG_RHI_BACKEND", "opengl");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
  }
  tw::test::viewTestApp();
  std::printf("renderer: %s\n", openGl ? "OpenGL" : "software");
  int failed = 0;
  {
    tw::test::RunServices services;
    tw::InstalledService<tw::core::CoreEventManager> coreEvents;
    tw::AppLocalizations::load(tw::l10n::Locale{"en", "", ""});
    const std::string small =
        "mixed-port: 0\nmode: rule\nproxies:\n"
        "  - {name: node, type: ss, server: 127.0.0.1, port: 9, cipher: aes-128-gcm, password: "
        "x}\n"
        "proxy-groups:\n  - {name: Proxy, type: select, proxies: [DIRECT, node]}\n"
        "rules:\n  - MATCH,Proxy\n";
    failed += measure("a small subscription", small);
    failed +=
        measure("a large subscription",
                tw::bench::largeSubscription({.proxies = 2000, .groups = 60, .rules = 60000}));
  }
  std::fflush(stdout);
  if (!openGl && !failed && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")))
    return QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("opengl")});
  return failed;
}
