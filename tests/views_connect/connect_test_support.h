// What the connect tests share: groups built by name, a held fake of the core's delay tests, and
// a settable current profile.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/app/group.h"
#include "models/app/profile.h"
#include "platform/async/promise.h"
#include "platform/state/notifier.h"
#include "actions/proxies_core.h"
#include "providers/app/value_holder.h"
#include "views/connect/connect_message.h"
#include "views/connect/line_checks.h"

namespace tw::connect::test {

// Members are given as pairs of name and type and keep their order. A group without a current
// member or test URL leaves those fields empty.
inline Group group(const std::string& name, GroupType type,
                   std::vector<std::pair<std::string, std::string>> members,
                   std::optional<std::string> now = std::nullopt,
                   std::optional<std::string> testUrl = std::nullopt) {
  Group g;
  g.name = name;
  g.type = type;
  for (auto& [member, memberType] : members) {
    Proxy p;
    p.name = member;
    p.type = memberType;
    g.all.push_back(p);
  }
  g.now = std::move(now);
  g.testUrl = std::move(testUrl);
  return g;
}

// Manual (select) over Automatic (url-test) and two lines, as a gateway profile has it.
inline std::vector<Group> gatewayGroups(std::optional<std::string> manualNow = std::nullopt) {
  // By default Manual has no current member, while Automatic currently stands on HK. The two
  // groups carry different test URLs, so a test can tell whose URL was used.
  return {group("Manual", GroupType::Selector,
                {{"Automatic", "URLTest"},
                 {"HK", "Shadowsocks"},
                 {"JP", "Shadowsocks"},
                 {"DIRECT", "Direct"}},
                std::move(manualNow), "http://manual.test/204"),
          group("Automatic", GroupType::URLTest, {{"HK", "Shadowsocks"}, {"JP", "Shadowsocks"}},
                "HK", "http://auto.test/204")};
}

// Every delay test waits until the test answers it.
class HeldProxiesCore : public ProxiesCore {
 public:
  struct Call {
    std::string url;
    std::string proxy;
    std::chrono::milliseconds timeout;
  };
  // Keeps each delay test ever asked for, also after its answer, while the queue below shrinks as
  // tests are answered. Count requests here and look for open ones there.
  std::vector<Call> calls;
  std::deque<std::pair<std::string, async::Promise<std::optional<Delay>>>> held;

  // The calls other than getDelay complete at once with fixed results, so a delay test is the only
  // thing that can hold back the code using this core.
  async::Future<std::vector<Group>> getProxiesGroups(std::string, DelayMap, OrderedMap<std::string>,
                                                     ProxiesSortType) override {
    return async::makeReadyFuture(std::vector<Group>());
  }
  async::Future<ChangeProxyResult> changeProxy(ChangeProxyParams) override {
    return async::makeReadyFuture(ChangeProxyResult{"", true});
  }
  async::Future<std::optional<Delay>> getDelay(std::string url, std::string proxy,
                                               std::chrono::milliseconds timeout) override {
    calls.push_back({url, proxy, timeout});
    return held.emplace_back(proxy, async::Promise<std::optional<Delay>>()).second.future();
  }
  async::Future<void> closeConnections() override { return async::makeReadyFuture(); }
  async::Future<void> resetConnections() override { return async::makeReadyFuture(); }

  // Answers the held test of that proxy (the oldest one) with a delay value, or no answer.
  void answer(const std::string& proxy, std::optional<int64_t> value) {
    // The search runs from the front, so with two open tests of HK the first is answered and the
    // second stays held.
    for (auto it = held.begin(); it != held.end(); ++it) {
      if (it->first != proxy) continue;
      // The promise is moved out before the erase, which invalidates the iterator. It is settled
      // last because the continuation may ask for another delay test and change this queue.
      auto promise = std::move(it->second);
      held.erase(it);
      // No value stands for a test that got no answer, which is different from a Delay object
      // carrying a number.
      if (!value) {
        promise.setValue(std::nullopt);
        return;
      }
      Delay d;
      d.name = proxy;
      d.url = "u";
      d.value = value;
      promise.setValue(std::optional<Delay>(d));
      return;
    }
    // Reached when no open test matches. The failure is not fatal, so the calling test goes on.
    ADD_FAILURE() << "no held delay test of " << proxy;
  }
};

inline void PrintTo(const ConnectMessage& m, std::ostream* os) {
  *os << "{" << m.title << " | " << m.text << " | " << m.confirmText << " | " << m.cancelText
      << "}";
}

inline void PrintTo(const LineTarget& t, std::ostream* os) {
  *os << "{line " << t.line.value_or("-") << ", auto " << t.autoGroup.value_or("-") << ", url "
      << t.testUrl << ", " << t.lines.size() << " lines}";
}

// Tests override the current profile with one that watches this holder, so setting a value here
// changes the profile everywhere it is read. It is kept alive so the value survives without a
// watcher.
TW_VALUE_HOLDER(TestProfile, std::optional<Profile>, std::nullopt);
inline const state::NotifierProvider<TestProfile> testProfileProvider("testProfileProvider",
                                                                      state::Lifetime::keepAlive);

}  // namespace tw::connect::test
