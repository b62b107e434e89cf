// Fakes of the core manager's ports: they record what was called, at what virtual time.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "manager/core_manager_ports.h"
#include "platform/async/promise.h"
#include "platform/async/scheduler.h"

namespace tw::test {

// Reads the clock of the installed scheduler, so a scheduler must exist before this runs. The
// tests compare the result with plain numbers such as 3500, which relies on virtual time starting
// at 0.
inline long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             async::Scheduler::require().now().time_since_epoch())
      .count();
}

struct FakeCore : CoreManagerCore {
  int starts = 0;
  int stops = 0;
  // Questions in the order they were asked, with the promise kept beside the name so that the test
  // decides when to answer and whether with a value, nullopt or an error.
  std::deque<std::pair<std::string, async::Promise<std::optional<ExternalProvider>>>> asked;
  void startLog() override { ++starts; }
  void stopLog() override { ++stops; }
  // The returned future stays pending until the test settles asked[i].second, which lets a test
  // put a stop() between question and answer.
  async::Future<std::optional<ExternalProvider>> getExternalProvider(std::string name) override {
    asked.emplace_back(std::move(name), async::Promise<std::optional<ExternalProvider>>());
    return asked.back().second.future();
  }
};

struct FakeActions : CoreManagerActions {
  std::vector<std::string> calls;
  // Kept apart from calls, as delays is, so tests that check the size or the exact content of
  // calls are not disturbed by them.
  std::vector<long long> groupRefreshes;  // virtual times of updateGroupsDebounce
  std::vector<Delay> delays;
  // Compares whole strings: "applyProfileDebounce" does not count "applyProfileDebounce(force)".
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
  void ensureUpdatingAction() override { calls.push_back("ensureUpdatingAction"); }
  async::Future<bool> fullSetup() override {
    calls.push_back("fullSetup");
    return async::makeReadyFuture(true);
  }
  void updateConfigDebounce() override { calls.push_back("updateConfigDebounce"); }
  void applyProfileDebounce(bool force) override {
    calls.push_back(force ? "applyProfileDebounce(force)" : "applyProfileDebounce");
  }
  void applyIfGlobalRulesUsed() override { calls.push_back("applyIfGlobalRulesUsed"); }
  void setDelay(const Delay& delay) override { delays.push_back(delay); }
  void updateGroupsDebounce() override { groupRefreshes.push_back(nowMs()); }
  void handleGeoUpdate(const std::string& type, bool updating, bool skipped,
                       const std::optional<std::string>& error) override {
    // A set flag or an error adds a suffix: GeoIP with updating true gives "geo GeoIP updating",
    // with false just "geo GeoIP".
    calls.push_back("geo " + type + (updating ? " updating" : "") + (skipped ? " skipped" : "") +
                    (error ? " error " + *error : ""));
  }
  void applyRouteSnapshot(const RouteSnapshot& s) override {
    calls.push_back("route " + std::to_string(s.coreEpoch) + "/" + std::to_string(s.routeVersion));
  }
};

struct FakeShell : CoreManagerShell {
  struct Notice {
    std::string text;
    MessageLevel level;
    // True for showContextNotifier, false for showNotifier.
    bool context;
    long long at;
  };
  std::vector<std::function<void()>> afterFrame;
  std::vector<Notice> notices;
  bool foreground = true;

  // Draws a frame: runs what waited for it.
  void frame() {
    // The list is moved out before it runs, so a task that queues another one adds it to the next
    // frame instead of changing the vector under the loop.
    auto tasks = std::move(afterFrame);
    afterFrame.clear();
    for (auto& t : tasks) t();
  }
  void runAfterFrame(std::function<void()> task) override { afterFrame.push_back(std::move(task)); }
  void showNotifier(const std::string& text, MessageLevel level) override {
    notices.push_back({text, level, false, nowMs()});
  }
  void showContextNotifier(const std::string& text, MessageLevel level) override {
    notices.push_back({text, level, true, nowMs()});
  }
  bool isForeground() const override { return foreground; }
};

}  // namespace tw::test
