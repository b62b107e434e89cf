// The fold rule of the bar: which page actions keep a button in the top bar and which move into
// its overflow menu; actions are told apart by identity, never by their fields.
#pragma once

#include <algorithm>
#include <vector>

namespace tw::ui {

// The bar aims at three places in all; what never folds (search, confirmation, selection
// buttons, ready-made controls) takes places first.
inline constexpr int kBarPlaces = 3;
inline constexpr int kBarRoom = 2;

template <typename Action>
struct BarFold {
  std::vector<Action*> bar;       // kept actions in order, then the confirmation
  std::vector<Action*> overflow;  // folded actions in order; the page's own menu rows follow
};

// Places taken by the selection buttons: the first two join one pill.
inline int selectionSlots(int buttons) { return std::max(0, buttons - 2) + (buttons > 0 ? 1 : 0); }

template <typename Action>
BarFold<Action> foldBarActions(bool hasSearch, const std::vector<Action*>& actions, int reserved,
                               Action* primary = nullptr, Action* confirmation = nullptr,
                               bool hasMenuItems = false) {
  std::vector<Action*> all;
  all.reserve(actions.size() + 1);
  if (primary) all.push_back(primary);
  for (Action* a : actions) {
    if (a) all.push_back(a);
  }
  const int taken = reserved + (hasSearch ? 1 : 0) + (confirmation ? 1 : 0);
  BarFold<Action> fold;
  if (static_cast<int>(all.size()) + taken + (hasMenuItems ? 1 : 0) <= kBarPlaces) {
    fold.bar = all;
  } else {
    const auto room = static_cast<size_t>(std::max(0, kBarRoom - taken));
    const auto keptEnd = all.begin() + static_cast<std::ptrdiff_t>(std::min(room, all.size()));
    for (auto it = all.begin(); it != all.end(); ++it) {
      // An entry that is the same object as a kept one shares its place; an equal one does not.
      if (std::find(all.begin(), keptEnd, *it) != keptEnd) {
        fold.bar.push_back(*it);
      } else {
        fold.overflow.push_back(*it);
      }
    }
  }
  if (confirmation) fold.bar.push_back(confirmation);
  return fold;
}

}  // namespace tw::ui
