// RoutedProbe<K, V>: the route-aware probe cache a holder takes on: when to measure a key, which
// results still hold for the current route, and what views see meanwhile.
#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "core/core_method_exception.h"
#include "platform/async/future.h"
#include "platform/async/scheduler.h"
#include "platform/async/timer.h"
#include "platform/state/notifier.h"
#include "platform/state/ref.h"
#include "providers/app/runtime_providers.h"
#include "providers/state/route/probe_records.h"
#include "providers/state/route/route_core.h"
#include "providers/state/route/route_tracker.h"

namespace tw {

namespace detail {
// A small map that iterates in insertion order; a stored key keeps its place.
template <class K, class T>
class InsertionMap {
 public:
  bool contains(const K& k) const { return find(k) != items_.end(); }
  // The pointer is good until the next change to the map, which can move or remove the pair.
  const T* get(const K& k) const {
    auto it = find(k);
    return it == items_.end() ? nullptr : &it->second;
  }
  void set(const K& k, T v) {
    auto it = find(k);
    if (it == items_.end()) {
      items_.emplace_back(k, std::move(v));
    } else {
      it->second = std::move(v);
    }
  }
  void erase(const K& k) {
    auto it = find(k);
    if (it != items_.end()) items_.erase(it);
  }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  const std::vector<std::pair<K, T>>& items() const { return items_; }
  void clear() { items_.clear(); }

 private:
  typename std::vector<std::pair<K, T>>::const_iterator find(const K& k) const {
    return std::find_if(items_.begin(), items_.end(), [&](const auto& e) { return e.first == k; });
  }
  typename std::vector<std::pair<K, T>>::iterator find(const K& k) {
    return std::find_if(items_.begin(), items_.end(), [&](const auto& e) { return e.first == k; });
  }
  std::vector<std::pair<K, T>> items_;
};
}  // namespace detail

// Remeasuring after a route change waits this window, rechecking the longer one below;
// settleWithin lets the shorter replace the longer.
inline constexpr async::Duration kProbeSettleWindow{300};
inline constexpr async::Duration kProbeVerifyWindow{1500};
// Counted from launch. Until it ends, a request that is neither forced nor superseding stays
// queued.
inline constexpr async::Duration kProbeCooldown{5000};

// Requests from watch, refresh and route changes gather in pending_; launch moves them to
// inFlight_ and starts one runStep per key. A result whose route version is still current is
// published at once, while one from another version of the same route is parked in held_ and
// toVerify_. verifyStep then asks the core whether the recorded hits still hold, and either lifts
// the stamp to the newer version or measures again. Each await is followed by checks against
// route_, life_ and the maps, which may have changed meanwhile.
template <class K, class V>
class RoutedProbe : public state::Notifier<RoutedProbeState<K, V>> {
 public:
  using State = RoutedProbeState<K, V>;
  using Entry = ProbeEntry<V>;
  using Entries = std::map<K, Entry>;
  using Answers = ProbeAnswers<K, V>;

  // A view shows the key: count it, attach the tracker for the first key, measure unless fresh.
  void watch(const K& key) {
    const int n = watchers_[key]++;
    if (n >= 1) return;
    // The first watched key attaches and unwatch detaches after the last one goes, so the tracker
    // counts this holder once however many keys it has.
    if (watchers_.size() == 1) tracker().attach();
    // A held result already awaits its route check and needs no new measurement.
    if (this->value().entryOf(key).phase != ProbePhase::fresh && !held_.count(key)) mark(key);
  }

  void unwatch(const K& key) {
    auto it = watchers_.find(key);
    if (it == watchers_.end()) return;
    if (it->second >= 2) {
      --it->second;
      return;
    }
    watchers_.erase(it);
    // Without a view an unforced request has no purpose, but a forced one stays and runs
    // unwatched. forget runs later and checks again, since the key may be watched anew by then.
    if (const ProbeRequest* p = pending_.get(key); p && !p->forced) {
      pending_.erase(key);
      microtask([this, key] { forget(key); });
    }
    if (watchers_.empty() && alive()) tracker().detach();
  }

  // The user asked: measure now, showing the previous value meanwhile.
  void refresh(const std::vector<K>& keys) {
    // A key already being measured is left to finish, because mark ignores it.
    for (const auto& key : keys) mark(key, true, true);
  }

 protected:
  State buildProbe(state::Ref& ref) {
    const uint64_t life = ++life_;
    ref.onDispose([this] {
      // Steps still waiting on the core compare their saved number with life_ and leave without
      // publishing.
      ++life_;
      settleTimer_.cancel();
      settleTimer_ = async::Timer();
      for (auto& [key, timer] : cooldowns_) timer.cancel();
      cooldowns_.clear();
    });
    (void)life;
    route_ = ref.read(routeTrackerProvider);
    ref.listen(routeTrackerProvider, [this](const RouteState* previous, const RouteState& next) {
      routeChanged(previous ? std::optional<RouteState>(*previous) : std::nullopt, next);
    });
    // launch and verifyStep return while the app is hidden but leave their queues filled; becoming
    // visible has to start them again.
    ref.listen(appVisibleProvider, [this](const bool*, const bool& visible) {
      if (!visible) return;
      if (!pending_.empty()) scheduleLaunch();
      if (!toVerify_.empty()) verify();
    });
    return State{};
  }

  // Measures one key under the route at launch; may answer for other keys too.
  virtual async::Future<Answers> probe(const K& key, const RouteState& route) = 0;
  // A missing value always counts as a failure.
  virtual bool isFailure(const std::optional<V>& value) const { return !value.has_value(); }

  async::Future<std::optional<RouteCheck>> checkRoutes(std::vector<std::vector<RouteHit>> routes) {
    CheckRoutesParams params;
    params.routes = std::move(routes);
    return this->read(routeCoreProvider)->checkRoutes(params);
  }

 private:
  RouteTracker& tracker() { return this->container().notifier(routeTrackerProvider); }
  bool alive() const { return this->mounted(); }
  bool alive(uint64_t life) const { return this->mounted() && life_ == life; }
  bool watched(const K& key) const { return watchers_.count(key) > 0; }
  bool visible() const { return this->read(appVisibleProvider); }

  template <class F>
  void microtask(F f) {
    // A weak pointer does not prolong the holder's life; a task that outlives it does nothing.
    std::weak_ptr<state::Notifier<State>> weak = this->shared();
    this->container().scheduler().microtask([weak, f = std::move(f)]() mutable {
      if (weak.lock()) f();
    });
  }
  template <class F>
  async::Timer timer(async::Duration d, F f) {
    std::weak_ptr<state::Notifier<State>> weak = this->shared();
    return this->container().scheduler().timer(d, [weak, f = std::move(f)]() mutable {
      if (weak.lock()) f();
    });
  }
  void publish(Entries entries) { this->setValue(State{std::move(entries)}); }

  void forget(const K& key) {
    // Removes a probing entry that nothing will complete. A new view, a queued request, a running
    // measurement or a held result each still has a use for it, and fresh or failed entries stay
    // cached.
    if (!alive() || watched(key) || pending_.contains(key) || inFlight_.count(key) ||
        held_.count(key))
      return;
    Entries entries = this->value().entries;
    auto it = entries.find(key);
    if (it == entries.end() || it->second.phase != ProbePhase::probing) return;
    entries.erase(it);
    publish(std::move(entries));
  }

  void mark(const K& key, bool forced = false, bool keepValue = false) {
    if (inFlight_.count(key)) return;
    const ProbeRequest* p = pending_.get(key);
    ProbeRequest request;
    // Merges with the queued request rather than replacing it. A refresh on top of an invalidated
    // key's request (settle and supersede set) gives forced, keepValue and supersede, with settle
    // cleared so it need not wait.
    request.forced = forced || (p && p->forced);
    request.keepValue = keepValue || (p && p->keepValue);
    request.settle = false;
    request.supersede = p && p->supersede;
    pending_.set(key, request);
    scheduleLaunch();
  }

  void scheduleLaunch() {
    // One queued launch serves all requests made before it runs, so they start together.
    if (launchScheduled_) return;
    launchScheduled_ = true;
    microtask([this] { launch(); });
  }

  void launch() {
    // Cleared before the early return; otherwise scheduleLaunch would refuse every later request.
    launchScheduled_ = false;
    if (!alive() || !route_.live || !visible()) return;
    const RouteState launchRoute = route_;
    Entries working = this->value().entries;
    detail::InsertionMap<K, ProbeRequest> kept;
    std::vector<K> started;
    for (const auto& [key, request] : pending_.items()) {
      // Requests skipped here are dropped, as they are not copied to kept: nobody watches the key,
      // or a running measurement already covers it.
      if (!request.forced && !watched(key)) continue;
      if (inFlight_.count(key) && !request.supersede) continue;
      const bool cooling = !request.forced && !request.supersede && cooldowns_.count(key);
      // Kept requests are picked up later: the cool-down timer and settleClosed both schedule
      // another launch.
      if (cooling || (request.settle && settleTimer_.isActive())) {
        kept.set(key, request);
        continue;
      }
      started.push_back(key);
      held_.erase(key);
      toVerify_.erase(key);
      std::optional<V> previous;
      if (request.keepValue) {
        if (auto it = working.find(key); it != working.end()) previous = it->second.value;
      }
      working[key] = Entry{ProbePhase::probing, std::move(previous), std::nullopt};
    }
    // Replaced after the loop, which iterates over pending_ itself.
    pending_ = std::move(kept);
    if (started.empty()) return;
    publish(std::move(working));
    // Tells a superseded step from its successor: if a key started as 4 is launched again as 5,
    // step 4 finds 5 in inFlight_ and drops its answer.
    const int generation = ++launchGeneration_;
    for (const auto& key : started) {
      inFlight_[key] = generation;
      startCooldown(key);
    }
    for (const auto& key : started) {
      runStep(key, launchRoute, generation).onDone([](const async::Future<void>& f) {
        f.ignore();
      });
    }
  }

  void startCooldown(const K& key) {
    if (auto it = cooldowns_.find(key); it != cooldowns_.end()) it->second.cancel();
    cooldowns_[key] = timer(kProbeCooldown, [this, key] {
      cooldowns_.erase(key);
      if (alive() && pending_.contains(key)) scheduleLaunch();
    });
  }

  RouteStamp stampOf(const ProbeAnswer<V>& answer, const RouteState& launchRoute) const {
    // The core's own epoch and version win over those at launch, since the route may have moved
    // before the core measured. The host epoch and proxying are not in the answer and come from
    // launch.
    return RouteStamp{answer.coreEpoch.value_or(launchRoute.coreEpoch),
                      answer.routeVersion.value_or(launchRoute.routeVersion), launchRoute.hostEpoch,
                      launchRoute.proxied, answer.hits};
  }

  // Key and route are taken by value because the coroutine outlives the loop in launch that
  // started it.
  async::Future<void> runStep(K key, RouteState launchRoute, int generation) {
    auto keep = this->shared();
    const uint64_t life = life_;
    Answers answers;
    try {
      answers = co_await probe(key, launchRoute);
    } catch (...) {
      auto error = std::current_exception();
      commonPrint().log("probe failed: " + compactError(error), core::coreFailureLogLevel(error));
      // An exception goes on as an empty answer, so it passes through the same route checks as a
      // missing value.
      answers.clear();
    }
    if (!alive(life)) co_return;
    auto flight = inFlight_.find(key);
    // The entry is gone if another key's answer served this one or an unwatched key was
    // invalidated; a different number means a newer launch.
    if (flight == inFlight_.end() || flight->second != generation) co_return;
    inFlight_.erase(flight);
    const RouteState current = route_;
    Entries working = this->value().entries;

    ProbeAnswer<V> answer;
    if (auto it = answers.find(key); it != answers.end()) answer = it->second;
    const RouteStamp stamp = stampOf(answer, launchRoute);
    if (current.synced && stamp.sameRoute(current)) {
      retriedAt_.erase(key);
      Entry settled{isFailure(answer.value) ? ProbePhase::failed : ProbePhase::fresh, answer.value,
                    stamp};
      // Launched at version 7 with version 8 now current, the result may still hold, so it is held
      // for the check while views keep seeing probing.
      if (stamp.routeVersion == current.routeVersion) {
        working[key] = std::move(settled);
      } else {
        held_[key] = std::move(settled);
        toVerify_.set(key, true);
      }
    } else {
      auto retried = retriedAt_.find(key);
      // A second mismatch under an identical RouteState ends as failed instead of looping; the
      // first one records the state and measures again.
      if (retried != retriedAt_.end() && retried->second == current) {
        if (watched(key)) {
          working[key] = Entry{ProbePhase::failed, std::nullopt, stamp};
        } else {
          working.erase(key);
        }
      } else {
        retriedAt_[key] = current;
        invalidate(key, working);
      }
    }

    for (const auto& [other, extra] : answers) {
      if (other == key || !extra.value || isFailure(extra.value)) continue;
      const RouteStamp s = stampOf(extra, launchRoute);
      // Extra answers get no later check, so their version must match exactly too, not just the
      // route.
      if (!current.synced || s.coreEpoch != current.coreEpoch ||
          s.routeVersion != current.routeVersion || launchRoute.hostEpoch != current.hostEpoch ||
          launchRoute.proxied != current.proxied)
        continue;
      // Dropping the other key's running measurement makes its own late answer be ignored, so it
      // cannot overwrite this one.
      inFlight_.erase(other);
      pending_.erase(other);
      held_.erase(other);
      toVerify_.erase(other);
      working[other] = Entry{ProbePhase::fresh, extra.value, s};
    }

    publish(std::move(working));
    // The core has reported something newer than the tracker published, for example epoch 5
    // against 4, so the tracker must ask for a snapshot.
    if (stamp.coreEpoch > current.coreEpoch || stamp.routeVersion > current.routeVersion)
      tracker().refreshSnapshot();
    if (!pending_.empty()) scheduleLaunch();
    if (!held_.empty()) verify();
  }

  void invalidate(const K& key, Entries& working) {
    held_.erase(key);
    toVerify_.erase(key);
    if (watched(key)) {
      working[key] = Entry{ProbePhase::probing, std::nullopt, std::nullopt};
      // Settles first, then replaces a measurement still running under the old route, without
      // waiting for the cool-down.
      pending_.set(key, ProbeRequest{false, false, true, true});
      settleWithin(kProbeSettleWindow);
    } else {
      // The running step finds no entry for its key and discards its answer.
      inFlight_.erase(key);
      working.erase(key);
    }
  }

  void reprobe(const K& key, Entries& working) {
    if (watched(key)) {
      working[key] = Entry{ProbePhase::probing, std::nullopt, std::nullopt};
      // Unlike invalidate, this neither settles nor supersedes, so the cool-down still applies.
      pending_.set(key, ProbeRequest{});
    } else {
      working.erase(key);
    }
  }

  void settleWithin(async::Duration d) {
    // A running timer is replaced only by a shorter delay: 300 replaces 1500, while 1500 or
    // another 300 leaves a 300 timer alone. A burst of changes therefore cannot keep pushing the
    // deadline back.
    if (settleTimer_.isActive() && settleDelay_ <= d) return;
    settleTimer_.cancel();
    settleDelay_ = d;
    settleTimer_ = timer(d, [this] { settleClosed(); });
  }

  void settleClosed() {
    // Reset first, because verifyStep and launch hold work back while this timer is active.
    settleTimer_ = async::Timer();
    if (!alive()) return;
    if (!toVerify_.empty()) verify();
    if (!pending_.empty()) scheduleLaunch();
  }

  void routeChanged(const std::optional<RouteState>& previous, const RouteState& next) {
    route_ = next;
    Entries working = this->value().entries;
    const bool resumed = previous && previous->resumes != next.resumes;
    const bool moved =
        previous && (previous->coreEpoch != next.coreEpoch ||
                     previous->hostEpoch != next.hostEpoch || previous->proxied != next.proxied);
    // invalidate erases from held_, so the loop needs a copy.
    const auto heldCopy = held_;
    for (const auto& [key, entry] : heldCopy) {
      if (!entry.stamp || !entry.stamp->sameRoute(next)) invalidate(key, working);
    }
    const Entries published = this->value().entries;
    for (const auto& [key, entry] : published) {
      if (!inFlight_.count(key)) {
        if (!entry.stamp) continue;
        if (entry.stamp->sameRoute(next)) {
          // A failure may have been due to the pause, so a resume tries it again; the entry shows
          // failed until the launch.
          if (resumed && entry.phase == ProbePhase::failed && watched(key)) {
            pending_.set(key, ProbeRequest{});
            continue;
          }
          if (entry.stamp->routeVersion == next.routeVersion) continue;
          toVerify_.set(key, true);
        } else {
          invalidate(key, working);
        }
      } else if (moved) {
        // A change of version alone is left to runStep, which compares versions when the answer
        // arrives.
        invalidate(key, working);
      }
    }
    if (moved && settleTimer_.isActive()) settleWithin(kProbeSettleWindow);
    if (!toVerify_.empty()) settleWithin(kProbeVerifyWindow);
    if (working != this->value().entries) publish(std::move(working));
    if (!pending_.empty()) scheduleLaunch();
  }

  void verify() {
    verifyStep().onDone([](const async::Future<void>& f) { f.ignore(); });
  }

  async::Future<void> verifyStep() {
    if (verifying_) {
      verifyAgain_ = true;
      co_return;
    }
    if (!alive() || !route_.live || !visible()) co_return;
    auto keep = this->shared();
    const uint64_t life = life_;
    std::vector<std::pair<K, RouteStamp>> batch;
    const auto candidates = toVerify_.items();
    for (const auto& [key, unused] : candidates) {
      // Held results are checked at once, since views are still waiting for them; published ones
      // can wait until the window closes.
      if (!held_.count(key) && settleTimer_.isActive()) continue;
      toVerify_.erase(key);
      std::optional<Entry> entry = entryFor(key, this->value().entries);
      if (!entry || !entry->stamp) continue;
      // A key being measured leaves the queue unchecked, as its new result will replace this one.
      if (!inFlight_.count(key)) batch.emplace_back(key, *entry->stamp);
    }
    if (batch.empty()) co_return;
    verifying_ = true;
    verifyAgain_ = false;
    std::vector<std::vector<RouteHit>> routes;
    // The order must match batch, because holds is asked by position.
    for (const auto& [key, stamp] : batch) routes.push_back(stamp.hits);
    std::optional<RouteCheck> answer;
    try {
      answer = co_await checkRoutes(std::move(routes));
    } catch (...) {
      auto error = std::current_exception();
      commonPrint().log("route check failed: " + compactError(error),
                        core::coreFailureLogLevel(error));
      answer.reset();
    }
    // Cleared before the life check, so a dropped answer does not block later checks.
    verifying_ = false;
    if (!alive(life)) co_return;
    const RouteState current = route_;
    Entries working = this->value().entries;
    for (size_t i = 0; i < batch.size(); ++i) {
      const auto& [key, stamp] = batch[i];
      std::optional<Entry> entry = entryFor(key, working);
      if (!entry) continue;
      // The entry was replaced during the wait, so the answer speaks of an older result.
      if (entry->stamp != stamp) continue;
      if (inFlight_.count(key)) continue;
      held_.erase(key);
      if (!stamp.sameRoute(current)) {
        invalidate(key, working);
        continue;
      }
      if (answer && answer->holds(i, stamp.coreEpoch)) {
        RouteStamp lifted = stamp;
        // Never lowers the version: stamp 7 and answer 9 give 9. If the current version is 10, the
        // entry is checked again; if the answer brought nothing above 7, it is not, which avoids
        // repeating a check that makes no progress.
        lifted.routeVersion = std::max(stamp.routeVersion, answer->routeVersion);
        const bool behind =
            lifted.routeVersion != current.routeVersion && lifted.routeVersion > stamp.routeVersion;
        working[key] = Entry{entry->phase, entry->value, std::move(lifted)};
        if (behind) toVerify_.set(key, true);
        continue;
      }
      // No answer is treated like a route that no longer holds.
      reprobe(key, working);
    }
    if (working != this->value().entries) publish(std::move(working));
    if (answer &&
        (answer->coreEpoch > current.coreEpoch || answer->routeVersion > current.routeVersion))
      tracker().refreshSnapshot();
    if (!pending_.empty()) scheduleLaunch();
    if (verifyAgain_) {
      verify();
    } else if (!toVerify_.empty()) {
      settleWithin(kProbeVerifyWindow);
    }
  }

  // The held result of a key, else its entry in `entries`.
  std::optional<Entry> entryFor(const K& key, const Entries& entries) const {
    if (auto it = held_.find(key); it != held_.end()) return it->second;
    if (auto it = entries.find(key); it != entries.end()) return it->second;
    return std::nullopt;
  }

  std::map<K, int> watchers_;
  detail::InsertionMap<K, ProbeRequest> pending_;
  // Maps a key to the launch generation whose answer will be accepted.
  std::map<K, int> inFlight_;
  int launchGeneration_ = 0;
  // The route seen at a key's last mismatch; runStep clears it once a result matches the route.
  std::map<K, RouteState> retriedAt_;
  detail::InsertionMap<K, bool> toVerify_;
  // Finished results not yet shown to views because their route version was not the current one.
  std::map<K, Entry> held_;
  std::map<K, async::Timer> cooldowns_;
  bool launchScheduled_ = false;
  bool verifying_ = false;
  bool verifyAgain_ = false;
  async::Timer settleTimer_;
  async::Duration settleDelay_{0};
  RouteState route_ = kUnseenRoute;
  uint64_t life_ = 0;
};

}  // namespace tw
