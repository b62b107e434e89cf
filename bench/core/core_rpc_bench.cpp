// Small calls through the real socket to TarnwickCore, and a burst of 50,000 pushed log events.
//
// Prints the round-trip time of a call and, for the burst, whether every event arrived and
// the longest the event loop went without turning (a 1 ms timer measures it).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/base/common_print.h"
#include "core/desktop/core_rpc_client.h"
#include "platform/async/qt_scheduler.h"
#include "quor_api/binding/quor_lib.h"

namespace {

using namespace tw;
using namespace tw::core;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

template <class T>
decltype(auto) await(const async::Future<T>& f) {
  while (!f.isReady())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  return f.value();
}

struct Session {
  Session(const std::filesystem::path& folder, const std::string& script) {
    const std::string path = (folder / (std::to_string(++count) + ".sock")).string();
    binding = std::make_unique<DesktopCoreTransportBinding>(IpcCoreTransport::create(path));
    client = std::make_unique<CoreRpcClient>(
        *binding, CoreRpcClient::Options{folder, [this](CoreEvent) { ++events; }});
    await(binding->open());
    auto env = QProcessEnvironment::systemEnvironment();
    if (!script.empty()) env.insert("TARNWICK_CORE_EVENTS", QString::fromStdString(script));
    core.setProcessEnvironment(env);
    core.start(QString(TW_BIN_DIR) + "/TarnwickCore", {QString::fromStdString(path)});
    await(binding->waitUntilConnected(10s));
  }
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
  for (int i = 0; i < 2000; ++i) await(session.client->invoke(CoreMethod::getIsInit));
  constexpr int kCalls = 20000;
  std::vector<double> micros;
  micros.reserve(kCalls);
  for (int i = 0; i < kCalls; ++i) {
    const auto start = Clock::now();
    await(session.client->invoke(CoreMethod::getIsInit));
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  double sum = 0;
  for (const double m : micros) sum += m;
  std::printf("round trip (getIsInit, %d calls): mean %.1f us, p50 %.1f us, p99 %.1f us\n", kCalls,
              sum / kCalls, micros[kCalls / 2], micros[kCalls * 99 / 100]);
}

void logBurst(const std::filesystem::path& folder) {
  constexpr int kEvents = 50000;
  const auto script = folder / "burst.json";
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
  while (session.events < static_cast<std::size_t>(kEvents) && Clock::now() - start < 60s)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ticker.stop();
  std::printf(
      "log burst: %zu of %d events received in %.3f s (%.0f events/s), longest event-loop gap %.2f "
      "ms\n",
      session.events, kEvents, seconds, session.events / seconds, longestGap / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  async::QtScheduler scheduler;
  commonPrint().setPrinter([](const std::string&) {});
  await(tw::quor::QuorLib::init());
  std::string pattern = (std::filesystem::temp_directory_path() / "twbench_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = std::filesystem::canonical(pattern);
  roundTrips(folder);
  logBurst(folder);
  std::filesystem::remove_all(folder);
  return 0;
}
