// Navigation state: the shell's items for the window width, the page really shown, the tools page's
// further pages.
#pragma once

#include <vector>

#include "enum/enum.h"
#include "models/app/navigation_state.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"
#include "providers/app/value_holder.h"

namespace tw {

// The shell's page list, put in by the shell of the views when it is made; until then there are
// no navigation items. Kept for the container's life.
TW_VALUE_HOLDER(NavigationItems, std::vector<NavigationItem>, {});
extern const state::NotifierProvider<NavigationItems> navigationItemsProvider;

// The label itself when the list is empty or holds an item with it, else the first item's.
PageLabel shownPageLabelOf(PageLabel label, const std::vector<NavigationItem>& items);

// All derived, released when unwatched.
extern const state::Provider<NavigationItemsState> navigationItemsStateProvider;
// Items of the width class: desktop above 600 logical pixels (or no number), else mobile.
extern const state::Provider<NavigationItemsState> currentNavigationItemsStateProvider;
extern const state::Provider<PageLabel> shownPageLabelProvider;
extern const state::Provider<NavigationState> navigationStateProvider;
// Items offered as further pages (more, moreFull) that lack desktop, or all of them in the mobile
// layout.
extern const state::Provider<MoreToolsSelectorState> moreToolsSelectorStateProvider;

}  // namespace tw
