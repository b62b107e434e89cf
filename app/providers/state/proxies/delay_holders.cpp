/*
 * Holds delay results and the phases of pending tests, and publishes a batch of changes as one new
 * value. Both stores work on private maps and call setValue only when a batch really changed
 * something, so repeated input wakes no watcher. All three providers are kept alive, so results,
 * phases and the counter outlast the views that watch them.
 */
#include "providers/state/proxies/delay_holders.h"

#include <set>

namespace tw {

const state::NotifierProvider<DelayDataSource> delayDataSourceProvider("delayDataSourceProvider",
                                                                       state::Lifetime::keepAlive);
const state::NotifierProvider<PendingDelayTests> pendingDelayTestsProvider(
    "pendingDelayTestsProvider", state::Lifetime::keepAlive);
const state::NotifierProvider<SortNum> sortNumProvider("sortNumProvider",
                                                       state::Lifetime::keepAlive);

void DelayDataSource::setDelays(const std::vector<Delay>& delays) {
  // A value set from outside (the seed, a reset) is copied once, never resurrected.
  if (!hasOwned_ || ownedRevision_ != revision()) {
    owned_ = value();
    hasOwned_ = true;
  }
  bool changed = false;
  for (const auto& d : delays) {
    auto outer = owned_.find(d.url);
    if (outer != owned_.end()) {
      auto inner = outer->second.find(d.name);
      // The stored value is optional, so a first entry without a value still counts as a change,
      // while the same one again does not.
      if (inner != outer->second.end() && inner->second == d.value) continue;
    }
    owned_[d.url][d.name] = d.value;
    changed = true;
  }
  if (!changed) return;
  setValue(owned_);
  // Must follow setValue, so that the store's own publish is not taken for an outside one.
  ownedRevision_ = revision();
}

namespace {
// Erases a count at 1 instead of leaving 0, so contains() on the maps means at least one job.
// Unknown keys are ignored.
void decrement(std::map<std::string, int>& counts, const std::string& key) {
  auto it = counts.find(key);
  if (it == counts.end()) return;
  if (it->second < 2) {
    counts.erase(it);
  } else {
    --it->second;
  }
}
}  // namespace

// Two jobs acquire k and one starts: counts 2 and 1, running. That one finishes: 1 and 0, queued.
// The other is released: the phase is gone.
void PendingDelayTests::apply(const std::vector<std::string>& acquired,
                              const std::vector<std::string>& started,
                              const std::vector<std::string>& finished,
                              const std::vector<std::string>& released) {
  std::set<std::string> touched;
  for (const auto& k : acquired) {
    ++acquiredCounts_[k];
    touched.insert(k);
  }
  for (const auto& k : started) {
    // A start for a key that no job holds is dropped, for example one arriving after clear().
    if (!acquiredCounts_.contains(k)) continue;
    ++startedCounts_[k];
    touched.insert(k);
  }
  for (const auto& k : finished) {
    decrement(startedCounts_, k);
    decrement(acquiredCounts_, k);
    touched.insert(k);
  }
  for (const auto& k : released) {
    decrement(acquiredCounts_, k);
    touched.insert(k);
  }
  bool changed = false;
  // Phases are judged after all four lists are counted, so a key acquired and finished in one
  // batch publishes nothing.
  for (const auto& k : touched) {
    std::optional<DelayTestPhase> phase;
    if (acquiredCounts_.contains(k)) {
      phase = startedCounts_.contains(k) ? DelayTestPhase::running : DelayTestPhase::queued;
    }
    auto it = phases_.find(k);
    if (!phase) {
      if (it != phases_.end()) {
        phases_.erase(it);
        changed = true;
      }
    } else if (it == phases_.end() || it->second != *phase) {
      phases_[k] = *phase;
      changed = true;
    }
  }
  if (changed) setValue(phases_);
}

void PendingDelayTests::clear() {
  if (acquiredCounts_.empty()) return;
  acquiredCounts_.clear();
  startedCounts_.clear();
  phases_.clear();
  setValue(phases_);
}

}  // namespace tw
