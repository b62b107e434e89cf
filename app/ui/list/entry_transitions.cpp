/*
 * Tracks one value between 0 and 1 for each animated key, rising as a row enters and falling as it
 * leaves. sync() compares two key lists to start or reverse these values, advance() moves them by
 * elapsed time, and finishLeaving() forgets the leaving keys that have reached 0 and reports them.
 * leaving_ ties the steps together: it tells sync() which rows are already on their way out and
 * place() which ones to skip.
 */
#include "ui/list/entry_transitions.h"

#include <algorithm>

#include "ui/motion/curve.h"

namespace tw::ui {

namespace entries {

// Gathers dropped keys in a run until a survivor closes it. From a b c d to a d e, the run b c is
// filed under d, giving a b c d e; if d moves, b and c go with it.
std::vector<std::string> keepLeaving(const std::vector<std::string>& next,
                                     const std::vector<std::string>& previous) {
  const std::unordered_set<std::string> kept(next.begin(), next.end());
  std::unordered_map<std::string, std::vector<std::string>> before;
  std::vector<std::string> run;
  for (const std::string& key : previous) {
    if (!kept.count(key)) {
      run.push_back(key);
    } else if (!run.empty()) {
      before[key] = std::move(run);
      run.clear();
    }
  }
  std::vector<std::string> out;
  out.reserve(next.size() + previous.size());
  for (const std::string& key : next) {
    auto it = before.find(key);
    if (it != before.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    out.push_back(key);
  }
  out.insert(out.end(), run.begin(), run.end());
  return out;
}

ItemPosition placeAt(int k, int n, int trailing) {
  // Tested first, because a lone row would also pass the end test below. With three rows and one
  // trailing, k = 2 compares 4 with 3, so the last live row is middle and the group stays open for
  // what follows.
  if (trailing + n == 1) return ItemPosition::startAndEnd;
  if (trailing + n == k + 1) return ItemPosition::end;
  if (k == 0) return ItemPosition::start;
  return ItemPosition::middle;
}

double sizeAt(double t) { return curves::easeInOutCubic().transform(std::clamp(t, 0.0, 1.0)); }

double fadeAt(double t) { return std::clamp((t - 0.5) / 0.5, 0.0, 1.0); }

}  // namespace entries

EntryTransitions::Controller& EntryTransitions::run(const std::string& key, double start,
                                                    bool forward, double durationMs) {
  auto [it, fresh] = controllers_.try_emplace(key);
  // Only a new controller takes the start value; an existing one keeps its own, so a reversal
  // doesn't jump. A row that turns back at 0.4 with a 300 ms duration needs 180 ms to open fully.
  if (fresh) it->second.value = start;
  it->second.forward = forward;
  it->second.durationMs = durationMs;
  if (durationMs <= 0) it->second.value = forward ? 1 : 0;
  return it->second;
}

std::vector<std::string> EntryTransitions::sync(const std::vector<std::string>& previous,
                                                const std::vector<std::string>& next,
                                                double durationMs) {
  const std::unordered_set<std::string> nextKeys(next.begin(), next.end());
  std::unordered_set<std::string> shown;
  // Leaving keys don't count as shown, so one that returns in next reaches run() below, and one
  // still absent isn't sent out a second time.
  for (const std::string& key : previous)
    if (!leaving_.count(key)) shown.insert(key);
  for (const std::string& key : previous)
    if (shown.count(key) && !nextKeys.count(key)) leave(key, durationMs);
  for (const std::string& key : next) {
    if (shown.count(key)) continue;
    // New, or back while leaving: it turns around from wherever it is.
    leaving_.erase(key);
    run(key, 0, true, durationMs);
  }
  std::vector<std::string> out = entries::keepLeaving(next, previous);
  // Rows that left at once are not shown again.
  if (durationMs <= 0) finishLeaving();
  return out;
}

void EntryTransitions::leave(const std::string& key, double durationMs) {
  if (!leaving_.insert(key).second) return;
  run(key, 1, false, durationMs);
}

std::optional<double> EntryTransitions::valueOf(const std::string& key) const {
  auto it = controllers_.find(key);
  if (it == controllers_.end()) return std::nullopt;
  return it->second.value;
}

ItemPosition EntryTransitions::positionOf(const std::string& key) const {
  auto it = positions_.find(key);
  return it == positions_.end() ? ItemPosition::middle : it->second;
}

void EntryTransitions::place(const std::vector<std::string>& keys, int trailing) {
  std::vector<const std::string*> live;
  for (const std::string& key : keys)
    if (!leaving_.count(key)) live.push_back(&key);
  const int n = static_cast<int>(live.size());
  for (int k = 0; k < n; ++k)
    positions_[*live[static_cast<size_t>(k)]] = entries::placeAt(k, n, trailing);
}

bool EntryTransitions::advance(double ms) {
  for (auto& [key, c] : controllers_) {
    if (c.done()) continue;
    const double step = c.durationMs > 0 ? ms / c.durationMs : 1;
    c.value = std::clamp(c.value + (c.forward ? step : -step), 0.0, 1.0);
  }
  finishLeaving();
  return running();
}

bool EntryTransitions::running() const {
  for (const auto& [key, c] : controllers_)
    if (!c.done()) return true;
  return false;
}

void EntryTransitions::finishLeaving() {
  std::vector<std::string> gone;
  for (const std::string& key : leaving_) {
    auto it = controllers_.find(key);
    if (it != controllers_.end() && !it->second.forward && it->second.value <= 0)
      gone.push_back(key);
  }
  // Sorted because a hash set has no fixed order. The state of all gone keys is erased before the
  // first callback, so a callback finds its key already forgotten.
  std::sort(gone.begin(), gone.end());
  for (const std::string& key : gone) {
    leaving_.erase(key);
    controllers_.erase(key);
    positions_.erase(key);
  }
  for (const std::string& key : gone) onLeft_(key);
}

}  // namespace tw::ui
