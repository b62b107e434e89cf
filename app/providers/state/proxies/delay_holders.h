// Delay state: the store of delay results, the phases of pending tests, and the test-run counter.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "models/app/core_params.h"
#include "models/app/view_states.h"
#include "platform/state/notifier.h"

namespace tw {

// Mutates one map of its own between outside resets and publishes one value per changed batch.
class DelayDataSource : public state::Notifier<DelayMap> {
 public:
  DelayMap build(state::Ref&) override { return {}; }
  void setDelays(const std::vector<Delay>& delays);

 private:
  DelayMap owned_;
  std::uint64_t ownedRevision_ = 0;
  bool hasOwned_ = false;
};

using DelayTestPhases = std::map<std::string, DelayTestPhase>;

// Counts, per delay-test key, the jobs that hold it and those that started it.
class PendingDelayTests : public state::Notifier<DelayTestPhases> {
 public:
  DelayTestPhases build(state::Ref&) override { return {}; }
  void apply(const std::vector<std::string>& acquired = {},
             const std::vector<std::string>& started = {},
             const std::vector<std::string>& finished = {},
             const std::vector<std::string>& released = {});
  void clear();

 private:
  std::map<std::string, int> acquiredCounts_;
  std::map<std::string, int> startedCounts_;
  DelayTestPhases phases_;
};

class SortNum : public state::Notifier<int64_t> {
 public:
  int64_t build(state::Ref&) override { return 0; }
  // Returns the value before the increment.
  int64_t add() {
    const int64_t before = value();
    setValue(before + 1);
    return before;
  }
};

extern const state::NotifierProvider<DelayDataSource> delayDataSourceProvider;
extern const state::NotifierProvider<PendingDelayTests> pendingDelayTestsProvider;
extern const state::NotifierProvider<SortNum> sortNumProvider;

}  // namespace tw
