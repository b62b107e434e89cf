// Small calls through the real socket to TarnwickCore, a burst of 50,000 pushed log events, and a
// flood of a million log events pushed as fast as the core can write them.
//
// Prints the round-trip time of a call and, for the burst, whether every event arrived and
// the longest the event loop went without turning (a 1 ms timer measures it). For the flood it
// prints the longest gap beside the idle loop's own (the floor) and the 100 ms the window must
// answer within, and the resident memory before, during and after.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/common_print.h"
#include "core/core_event_manager.h"
#include "core/desktop/core_rpc_client.h"
#include "platform/async/qt_scheduler.h"
#include "quor_api/binding/quor_lib.h"

namespace {

using namespace tw;
using namespace tw::core;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Turns the calling thread's event loop until the future is ready, since the answers arrive as
// events on that loop. Each pass handles events for about 5 ms at most, then looks at the future
// again. There is no time limit here, so a caller that needs one must put it in the future itself.
template <class T>
decltype(auto) await(const async::Future<T>& f) {
  while (!f.isReady())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  return f.value();
}

// Reads this process's resident size from the kernel's status text: for "VmRSS:   20480 kB" the
// six-character label is cut off, stol skips the blanks and stops before "kB", giving 20480. Where
// the file or the line is missing the result is -1.
long residentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

struct Session {
  using Sink = std::function<void(CoreEvent)>;
  // The order matters: the client with its event sink exists before the transport opens, and the
  // transport is open before the core is started with the socket path. The loop already turns
  // during these waits, so events can be counted before the constructor returns.
  Session(const std::filesystem::path& folder, const std::string& script, Sink sink = {}) {
    // The running count gives each session a socket file of its own in the shared folder.
    const std::string path = (folder / (std::to_string(++count) + ".sock")).string();
    binding = std::make_unique<DesktopCoreTransportBinding>(IpcCoreTransport::create(path));
    client = std::make_unique<CoreRpcClient>(
        *binding, CoreRpcClient::Options{folder, [this, sink](CoreEvent e) {
                                           ++events;
                                           if (sink) sink(std::move(e));
                                         }});
    await(binding->open());
    auto env = QProcessEnvironment::systemEnvironment();
    if (!script.empty()) env.insert("TARNWICK_CORE_EVENTS", QString::fromStdString(script));
    core.setProcessEnvironment(env);
    core.start(QString(TW_BIN_DIR) + "/TarnwickCore", {QString::fromStdString(path)});
    await(binding->waitUntilConnected(10s));
  }
  // The client holds a reference to the binding, so it closes first. Both waits turn the event
  // loop, so a session must end while the application object still lives. The core then gets up to
  // 5 s to exit.
  ~Session() {
    await(client->close());
    await(binding->close());
    core.waitForFinished(5000);
  }
  static inline int count = 0;
  std::unique_ptr<DesktopCoreTransportBinding> binding;
  std::unique_ptr<CoreRpcClient> client;
  QProcess core;
  std::size_t events = 0;
};

void roundTrips(const std::filesystem::path& folder) {
  Session session(folder, "");
  // Untimed calls first, so start-up costs stay out of the figures.
  for (int i = 0; i < 2000; ++i) await(session.client->invoke(CoreMethod::getIsInit));
  constexpr int kCalls = 20000;
  std::vector<double> micros;
  micros.reserve(kCalls);
  // One call at a time, each awaited before the next, so this measures latency and not throughput.
  for (int i = 0; i < kCalls; ++i) {
    const auto start = Clock::now();
    await(session.client->invoke(CoreMethod::getIsInit));
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  double sum = 0;
  for (const double m : micros) sum += m;
  // With 20,000 sorted samples, p50 is the one at index 10,000 and p99 the one at 19,800.
  std::printf("round trip (getIsInit, %d calls): mean %.1f us, p50 %.1f us, p99 %.1f us\n", kCalls,
              sum / kCalls, micros[kCalls / 2], micros[kCalls * 99 / 100]);
}

void logBurst(const std::filesystem::path& folder) {
  constexpr int kEvents = 50000;
  const auto script = folder / "burst.json";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the core starts.
  std::ofstream(script)
      << R"([{"push":{"type":"log","data":{"LogLevel":"info","Payload":"burst line of the core log"}},"repeat":)"
      << kEvents << "}]";
  QElapsedTimer sinceTick;
  qint64 longestGap = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
    sinceTick.restart();
  });
  const auto start = Clock::now();
  Session session(folder, script.string());
  sinceTick.start();
  ticker.start(1);
  // The 60 s limit turns lost events into a lower printed count instead of a hang. It runs from
  // before the session started, so the core's start-up counts in the seconds and the rate.
  while (session.events < static_cast<std::size_t>(kEvents) && Clock::now() - start < 60s)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ticker.stop();
  // A frame at the display's usual 60 Hz: the burst must never hold the loop for two.
  constexpr double kFrameMs = 1000.0 / 60;
  // Gaps are in nanoseconds: 25,000,000 is 25 ms, or 1.5 frames of 16.7 ms.
  std::printf(
      "log burst: %zu of %d events received in %.3f s (%.0f events/s), longest event-loop gap %.2f "
      "ms = %.2f frames of %.1f ms (goal <= 2)\n",
      session.events, kEvents, seconds, session.events / seconds, longestGap / 1e6,
      longestGap / 1e6 / kFrameMs, kFrameMs);
}

// Keeps what the state would keep: the newest 5000 lines.
struct KeptLogs : CoreEventListener {
  std::deque<Log> kept;
  std::size_t batches = 0;
  void onLogs(const std::vector<Log>& logs) override {
    ++batches;
    // The whole batch goes in before the front is trimmed, so a batch of 6000 leaves its own last
    // 5000 lines.
    kept.insert(kept.end(), logs.begin(), logs.end());
    while (kept.size() > 5000) kept.pop_front();
  }
};

// Returns nanoseconds between timer ticks, about 1 ms on an idle loop. The condition runs once per
// pass on the loop's thread, so its own work counts towards the gap.
qint64 longestGapWhile(const std::function<bool()>& going) {
  QElapsedTimer sinceTick;
  qint64 longest = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceTick.nsecsElapsed());
    sinceTick.restart();
  });
  sinceTick.start();
  ticker.start(1);
  while (going())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  return longest;
}

void logFlood(const std::filesystem::path& folder) {
  constexpr int kEvents = 1000000;
  const auto script = folder / "flood.json";
  std::ofstream(script)
      << R"([{"push":{"type":"log","data":{"LogLevel":"info","Payload":"flood line of the core log"}},"repeat":)"
      << kEvents << "}]";
  // The manager and the listener are declared before the session, whose sink uses them, so they
  // outlive it.
  CoreEventManager manager;
  KeptLogs kept;
  manager.addListener(&kept);
  const auto idleUntil = Clock::now() + 500ms;
  const qint64 floor = longestGapWhile([&] { return Clock::now() < idleUntil; });
  const long before = residentKb();
  const auto start = Clock::now();
  Session session(folder, script.string(), [&](CoreEvent e) { manager.sendEvent(std::move(e)); });
  long middle = 0;
  const qint64 gap = longestGapWhile([&] {
    // Sampled once, on the first pass after 2 s; zero means not taken yet, and is what gets
    // printed if the flood ends sooner.
    if (!middle && Clock::now() - start > 2s) middle = residentKb();
    return session.events < static_cast<std::size_t>(kEvents) && Clock::now() - start < 60s;
  });
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "log flood: %zu of %d events in %.2f s (%.0f events/s) in %zu batches; longest event-loop "
      "gap %.2f ms (idle floor %.2f ms, must stay under 100 ms); resident memory %ld -> %ld -> "
      "%ld KiB\n",
      session.events, kEvents, seconds, session.events / seconds, kept.batches, gap / 1e6,
      floor / 1e6, before, middle, residentKb());
  manager.removeListener(&kept);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  async::QtScheduler scheduler;
  commonPrint().setPrinter([](const std::string&) {});
  await(tw::quor::QuorLib::init());
  std::string pattern = (std::filesystem::temp_directory_path() / "twbench_XXXXXX").string();
  // Replaces the six X characters in place, which is why the pattern is a mutable string.
  if (!::mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = std::filesystem::canonical(pattern);
  roundTrips(folder);
  logBurst(folder);
  logFlood(folder);
  std::filesystem::remove_all(folder);
  return 0;
}
