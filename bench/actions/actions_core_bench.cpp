// The actions against the real TarnwickCore, measured where users feel them.
//
// 1. Forty delay tests at once: how long after the core answers each result reaches the delay
//    holder, beside the 300 ms flush window.
// 2. A subscription of 200,000 rules updated end to end (download through the core's mixed port,
//    check by the core, store, apply): the longest stretch of event-loop work, beside 8 ms. A
//    1 ms timer stamps the loop; every gap past its period is work on the loop's thread.

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../../tests/actions_profiles/profiles_core_harness.h"
#include "../../tests/support/run_services.h"
#include "../support/large_subscription.h"
#include "core/core_event_manager.h"
#include "providers/state/proxies/delay_holders.h"

namespace {

using namespace tw;
using namespace tw::core::test;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Stamps each delay answer as it comes back from the core.
class StampedProxiesCore : public ProxiesCore {
 public:
  explicit StampedProxiesCore(std::shared_ptr<ProxiesCore> real) : real_(std::move(real)) {}
  std::map<std::string, Clock::time_point> answered;

  async::Future<std::vector<Group>> getProxiesGroups(std::string url, DelayMap delays,
                                                     OrderedMap<std::string> selected,
                                                     ProxiesSortType sort) override {
    return real_->getProxiesGroups(std::move(url), std::move(delays), std::move(selected), sort);
  }
  async::Future<ChangeProxyResult> changeProxy(ChangeProxyParams params) override {
    return real_->changeProxy(std::move(params));
  }
  async::Future<std::optional<Delay>> getDelay(std::string url, std::string name,
                                               std::chrono::milliseconds timeout) override {
    auto answer = real_->getDelay(std::move(url), name, timeout);
    return answer.then([this, name](std::optional<Delay> delay) {
      answered[name] = Clock::now();
      return delay;
    });
  }
  async::Future<void> closeConnections() override { return real_->closeConnections(); }
  async::Future<void> resetConnections() override { return real_->resetConnections(); }

 private:
  std::shared_ptr<ProxiesCore> real_;
};

// Forty proxies to a closed loopback port: each test goes through the core and fails at once, so
// what is measured is the road of the results, not a network.
std::string fortyProxies() {
  std::string yaml = "mixed-port: 0\nmode: rule\nproxies:\n";
  std::string members;
  for (int i = 1; i <= 40; ++i) {
    const std::string name = "p" + std::to_string(i);
    yaml += "  - {name: " + name +
            ", type: ss, server: 127.0.0.1, port: 9, cipher: aes-128-gcm, password: x}\n";
    members += (i > 1 ? ", " : "") + name;
  }
  yaml += "proxy-groups:\n  - {name: All, type: select, proxies: [" + members + "]}\n";
  yaml += "rules:\n  - MATCH,DIRECT\n";
  return yaml;
}

void delayBench() {
  StampedProxiesCore* stamped = nullptr;
  ProfilesCoreHarness h([&](std::shared_ptr<ProxiesCore> real) {
    auto wrapped = std::make_shared<StampedProxiesCore>(std::move(real));
    stamped = wrapped.get();
    return wrapped;
  });
  if (!h.connected() || !h.applyLocal(fortyProxies())) {
    std::printf("delay tests: the core did not start or apply\n");
    return;
  }
  h.origin.answers["/generate_204"] = {"", {}};
  const std::string testUrl = h.url("/generate_204");
  std::vector<Proxy> proxies;
  for (int i = 1; i <= 40; ++i) {
    Proxy p;
    p.name = "p" + std::to_string(i);
    proxies.push_back(p);
  }
  // When each name first shows in the holder.
  std::map<std::string, Clock::time_point> published;
  int publications = 0;
  auto watch =
      h.container->listen(delayDataSourceProvider, [&](const DelayMap*, const DelayMap& delays) {
        ++publications;
        const auto it = delays.find(testUrl);
        if (it == delays.end()) return;
        for (const auto& [name, value] : it->second) published.emplace(name, Clock::now());
      });
  const auto start = Clock::now();
  await(h.proxiesAction().delayTest(proxies, testUrl));
  spinUntil([&] { return published.size() >= proxies.size(); });
  const auto end = Clock::now();

  double worst = 0, sum = 0;
  for (const auto& p : proxies) {
    const double wait = msSince(stamped->answered.at(p.name), published.at(p.name));
    worst = std::max(worst, wait);
    sum += wait;
  }
  std::printf(
      "40 delay tests: all published %.1f ms after the start in %d publications; answer to "
      "holder: mean %.1f ms, worst %.1f ms (flush window %lld ms, ratio %.2f)\n",
      msSince(start, end), publications, sum / proxies.size(), worst,
      static_cast<long long>(ProxiesAction::kFlushDelay.count()),
      worst / static_cast<double>(ProxiesAction::kFlushDelay.count()));
}

// The origin on a thread of its own: serving 15 MB is the server's work, not the client's.
class OriginThread : public QThread {
 public:
  explicit OriginThread(std::string body) : body_(std::move(body)) {}
  ~OriginThread() override {
    quit();
    wait();
  }
  int startServing() {
    start();
    ready_.acquire();
    return port_;
  }

 protected:
  void run() override {
    SubscriptionOrigin origin;
    origin.answers["/large"] = {body_, {}};
    port_ = origin.port();
    ready_.release();
    exec();
  }

 private:
  std::string body_;
  int port_ = 0;
  QSemaphore ready_;
};

void largeUpdateBench() {
  ProfilesCoreHarness h;
  if (!h.connected() || !h.applyLocal("mixed-port: 0\nmode: rule\nrules:\n  - MATCH,DIRECT\n")) {
    std::printf("200,000 rules: the core did not start or apply\n");
    return;
  }
  const std::string body = bench::largeSubscription();
  OriginThread origin(body);
  const int port = origin.startServing();
  h.addProfile(2, ProfileType::url, "", "http://localhost:" + std::to_string(port) + "/large");
  // Current, so the update applies it as well.
  h.container->notifier(currentProfileIdProvider).setValue(2);

  // The loop's stamps: a 1 ms timer; each gap beyond it is the loop busy with other work.
  double longest = 0;
  int over8 = 0;
  auto last = Clock::now();
  QTimer stamp;
  stamp.setTimerType(Qt::PreciseTimer);
  stamp.setInterval(1);
  QObject::connect(&stamp, &QTimer::timeout, [&] {
    const auto now = Clock::now();
    const double gap = msSince(last, now) - 1.0;
    longest = std::max(longest, gap);
    if (gap > 8) ++over8;
    last = now;
  });
  const auto start = Clock::now();
  last = start;
  stamp.start();
  auto update = h.profilesAction().updateProfile(h.profiles.back(), true);
  spinUntil([&] { return update.isReady(); }, std::chrono::seconds(300));
  stamp.stop();
  const bool failed = update.hasError();
  if (failed) update.ignore();
  std::printf(
      "200,000 rules (%.1f MB) updated end to end%s in %.0f ms; longest event-loop work %.1f ms "
      "(target 8 ms, ratio %.2f), %d stretches over 8 ms\n",
      body.size() / 1e6, failed ? " (FAILED)" : "", msSince(start, Clock::now()), longest,
      longest / 8.0, over8);
}

}  // namespace

int main() {
  // What a run installs: the data directory, the ids, the workers and the core's event sink.
  tw::test::RunServices services;
  tw::InstalledService<tw::core::CoreEventManager> coreEvents;
  delayBench();
  largeUpdateBench();
  return 0;
}
