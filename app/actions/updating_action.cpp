/*
 * A listener on the busy keys starts the periodic sweep with the first key and cancels it with the
 * last. Each sweep ages the core-scoped keys and stops those that reach the limit.
 */
#include "actions/updating_action.h"

#include <vector>

#include "base/common_print.h"
#include "providers/app/updating_keys.h"

namespace tw {

const state::NotifierProvider<UpdatingAction> updatingActionProvider("updatingActionProvider",
                                                                     state::Lifetime::keepAlive);

std::monostate UpdatingAction::build(state::Ref& ref) {
  ref.onDispose([this] { cancelSweep(); });
  ref.listen(
      updatingKeysProvider,
      [this](const UpdatingKeySet*, const UpdatingKeySet& keys) {
        for (auto it = ages_.begin(); it != ages_.end();) {
          // An idle key loses its age, so its next run counts from zero.
          const bool busy = std::find(keys.begin(), keys.end(), it->first) != keys.end();
          it = busy ? std::next(it) : ages_.erase(it);
        }
        if (keys.empty()) {
          cancelSweep();
        } else if (!sweepTimer_.isActive()) {
          sweepTimer_ = container().scheduler().periodic(kSweepInterval, [this] { sweep(); });
        }
      },
      true);
  return {};
}

void UpdatingAction::sweep() {
  auto& keys = container().notifier(updatingKeysProvider);
  std::vector<std::string> stale;
  for (const std::string& key : keys.value()) {
    // Local marks belong to work this client runs itself.
    if (keys.scopeOf(key) != UpdatingScope::core) continue;
    auto& age = ages_[key];
    // Age counts sweeps, not time since the key's start: six sweeps of 30 reach 180, and the first
    // may come right after the key turned busy.
    age += kSweepInterval;
    if (age >= kStaleAge) stale.push_back(key);
  }
  if (stale.empty()) return;
  std::string list;
  for (const auto& key : stale) list += (list.empty() ? "" : ", ") + key;
  commonPrint().log("discard stale updating state: " + list, LogLevel::warning);
  // Stopped only after the loop, which walks the same key set.
  keys.stopKeys(stale);
}

void UpdatingAction::cancelSweep() {
  sweepTimer_.cancel();
  sweepTimer_ = {};
}

}  // namespace tw
