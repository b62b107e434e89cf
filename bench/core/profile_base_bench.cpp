// getProfileBase of a 200,000-rule subscription through the real socket to TarnwickCore.
//
// The core reads the file with the client's YAML reader and answers through a spill file;
// prints the whole call, the client's share (reading and decoding the answer) and the size.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/support/large_subscription.h"
#include "base/common_print.h"
#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"
#include "core/desktop/core_rpc_client.h"
#include "models/app/core_params.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

namespace {

using namespace tw;
using namespace tw::core;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kProxies = 5000;
constexpr int kGroups = 200;
constexpr int kRules = 200000;
constexpr int kRuns = 3;

template <class T>
decltype(auto) await(const async::Future<T>& f) {
  while (!f.isReady())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  return f.value();
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  async::QtScheduler scheduler;
  // The client decodes spilled answers on the pool, as the application installs it.
  InstalledService<async::WorkerPool> pool;
  commonPrint().setPrinter([](const std::string&) {});
  await(tw::quor::QuorLib::init());
  std::string pattern = (std::filesystem::temp_directory_path() / "twbench_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = std::filesystem::canonical(pattern);
  const std::string profile = (folder / "subscription.yaml").string();
  const std::string text = tw::bench::largeSubscription({kProxies, kGroups, kRules});
  std::ofstream(profile, std::ios::binary) << text;

  // The reader the core uses, timed in this process for comparison.
  const auto parseStart = Clock::now();
  const Json parsed = yamlToJson(loadYaml(text));
  const double parseSeconds = seconds(Clock::now() - parseStart);

  DesktopCoreTransportBinding binding(IpcCoreTransport::create((folder / "core.sock").string()));
  CoreRpcClient client(binding, CoreRpcClient::Options{folder / "responses", [](CoreEvent) {}});
  await(binding.open());
  QProcess core;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("TARNWICK_CORE_SPILL_DIR", QString::fromStdString((folder / "responses").string()));
  // The base leaves the rules out, so it stays under the usual 1 MiB; a lower bar makes it spill.
  env.insert("TARNWICK_CORE_SPILL_THRESHOLD", "262144");
  core.setProcessEnvironment(env);
  core.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  core.start(QString(TW_BIN_DIR) + "/TarnwickCore",
             {QString::fromStdString((folder / "core.sock").string())});
  await(binding.waitUntilConnected(10s));
  Json init = Json::object();
  init["home-dir"] = folder.string();
  init["version"] = 1;
  await(client.invoke(CoreMethod::initClash, init));

  std::vector<double> calls, decodes;
  std::size_t answerBytes = 0;
  ProfileBase base;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    const auto result = await(client.invoke(CoreMethod::getProfileBase, Json(profile)));
    base = fromJson<ProfileBase>(result->value);
    calls.push_back(seconds(Clock::now() - start));
    // The client's share alone: the answer's text read back and decoded as the facade does.
    const std::string answer = result->value.dump();
    answerBytes = answer.size();
    const auto decodeStart = Clock::now();
    const ProfileBase again = fromJson<ProfileBase>(Json::parse(answer));
    decodes.push_back(seconds(Clock::now() - decodeStart));
    if (again.rules != base.rules) return 2;
  }
  std::sort(calls.begin(), calls.end());
  std::sort(decodes.begin(), decodes.end());
  std::printf("input %.1f MB (%d rules, %d proxies, %d groups); this process's YAML read %.3f s\n",
              text.size() / 1e6, kRules, kProxies, kGroups, parseSeconds);
  std::printf(
      "getProfileBase (median of %d): whole call %.3f s, client read+decode %.3f s, answer %.2f MB "
      "(spilled above 256 KiB)\n",
      kRuns, calls[kRuns / 2], decodes[kRuns / 2], answerBytes / 1e6);
  // The floor: the same YAML read in this process, which the core's own read cannot beat.
  std::printf("whole call / YAML read floor: %.2fx\n", calls[kRuns / 2] / parseSeconds);
  std::printf("profile base: %lld proxies, %lld groups, %lld rules, %zu match rules\n",
              static_cast<long long>(base.proxies), static_cast<long long>(base.proxyGroups),
              static_cast<long long>(base.rules), base.matchRules.size());
  (void)parsed;
  await(client.close());
  await(binding.close());
  core.waitForFinished(5000);
  std::filesystem::remove_all(folder);
  return 0;
}
