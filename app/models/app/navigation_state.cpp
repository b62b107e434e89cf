/*
 * Answers where a destination is offered and builds the shell's state with its selected index.
 */
#include "models/app/navigation_state.h"

#include <algorithm>

namespace tw {

bool NavigationItem::offeredIn(NavigationItemMode mode) const {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

NavigationState NavigationState::of(PageLabel pageLabel, std::vector<NavigationItem> items,
                                    ViewMode viewMode, std::optional<std::string> locale) {
  int index = 0;
  // No break, so later matches win: two matches at 0 and 2 give 2. Must run before `items` is
  // moved.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].label == pageLabel) index = static_cast<int>(i);
  }
  return NavigationState{pageLabel, std::move(items), viewMode, std::move(locale), index};
}

}  // namespace tw
