// EntryTransitions: the bookkeeping of a short keyed column whose rows grow in and shrink out one
// by one: one animation per key, the keys that are leaving (kept in place until they have gone),
// and the group position of every live row.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/layout/item_position.h"

namespace tw::ui {

namespace entries {
// `next` with every key of `previous` that it drops filed just before the survivor that followed
// it in `previous`; removed keys after the last survivor trail.
std::vector<std::string> keepLeaving(const std::vector<std::string>& next,
                                     const std::vector<std::string>& previous);
// The group position of live row k of n when `trailing` rows (an add button) follow them.
ItemPosition placeAt(int k, int n, int trailing);
// A row's height factor (ease-in-out cubic) and its opacity (the second half, linear) at t.
double sizeAt(double t);
double fadeAt(double t);
}  // namespace entries

class EntryTransitions {
 public:
  // Told, after the step that finished it, that a key has left.
  using Left = std::function<void(const std::string& key)>;

  explicit EntryTransitions(Left onLeft) : onLeft_(std::move(onLeft)) {}

  // Starts and turns around the animations for a change from `previous` (what was shown, rows
  // still leaving included) to `next`; returns `next` with the leaving rows kept in place.
  // Zero duration shows and drops rows at once.
  std::vector<std::string> sync(const std::vector<std::string>& previous,
                                const std::vector<std::string>& next, double durationMs);
  void leave(const std::string& key, double durationMs);
  bool isLeaving(const std::string& key) const { return leaving_.count(key) > 0; }
  // 1 shown, 0 gone; none for a key that never animated (drawn fully open).
  std::optional<double> valueOf(const std::string& key) const;
  // `middle` when none is stored.
  ItemPosition positionOf(const std::string& key) const;
  // Positions for the keys that are not leaving; leaving keys keep theirs.
  void place(const std::vector<std::string>& keys, int trailing = 0);
  // Moves every running animation on by `ms`; true while any still runs.
  bool advance(double ms);
  bool running() const;

 private:
  struct Controller {
    double value = 0;
    bool forward = true;
    double durationMs = 300;
    bool done() const { return forward ? value >= 1 : value <= 0; }
  };
  Controller& run(const std::string& key, double start, bool forward, double durationMs);
  void finishLeaving();

  Left onLeft_;
  std::unordered_map<std::string, Controller> controllers_;
  std::unordered_set<std::string> leaving_;
  std::unordered_map<std::string, ItemPosition> positions_;
};

}  // namespace tw::ui
