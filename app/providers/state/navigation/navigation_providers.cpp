/*
 * Derives the shell's navigation state from the page list, window width, requested label and
 * layout mode. The list is narrowed to the width class, the label is checked against the narrowed
 * list, and both join mode and locale in one NavigationState. The further pages branch off
 * earlier, from the unfiltered list. Until the shell puts its items in, the lists here are empty
 * and the requested label passes through unchanged.
 */
#include "providers/state/navigation/navigation_providers.h"

#include <cmath>

#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {

namespace {
constexpr auto kAuto = state::Lifetime::autoDispose;

// NaN fails every comparison, so it needs its own test to count as desktop. The bound is
// exclusive: 600 gives mobile, 601 gives desktop.
NavigationItemMode widthClassOf(double width) {
  return std::isnan(width) || width > 600 ? NavigationItemMode::desktop
                                          : NavigationItemMode::mobile;
}

std::vector<NavigationItem> furtherPages(const std::vector<NavigationItem>& items, ViewMode mode) {
  std::vector<NavigationItem> out;
  for (const auto& item : items) {
    const bool further =
        item.offeredIn(NavigationItemMode::more) || item.offeredIn(NavigationItemMode::moreFull);
    // An item offered as both more and desktop is kept only in mobile mode; one with more but not
    // desktop is kept in either mode.
    if (further && (!item.offeredIn(NavigationItemMode::desktop) || mode == ViewMode::mobile))
      out.push_back(item);
  }
  return out;
}
}  // namespace

const state::NotifierProvider<NavigationItems> navigationItemsProvider("navigationItemsProvider",
                                                                       state::Lifetime::keepAlive);

PageLabel shownPageLabelOf(PageLabel label, const std::vector<NavigationItem>& items) {
  if (items.empty()) return label;
  for (const auto& item : items) {
    if (item.label == label) return label;
  }
  // Reached, for example, when the window shrinks from 800 to 500 on a page offered only on
  // desktop. The requested label is not rewritten, so that page shows again once the list holds
  // it.
  return items.front().label;
}

const state::Provider<NavigationItemsState> navigationItemsStateProvider(
    "navigationItemsStateProvider", kAuto,
    [](state::Ref& ref) { return NavigationItemsState{ref.watch(navigationItemsProvider)}; });

const state::Provider<NavigationItemsState> currentNavigationItemsStateProvider(
    "currentNavigationItemsStateProvider", kAuto, [](state::Ref& ref) {
      const NavigationItemMode widthClass = ref.watch(viewWidthProvider, widthClassOf);
      NavigationItemsState current;
      for (const auto& item : ref.watch(navigationItemsStateProvider).value) {
        if (item.offeredIn(widthClass)) current.value.push_back(item);
      }
      return current;
    });

const state::Provider<PageLabel> shownPageLabelProvider(
    "shownPageLabelProvider", kAuto, [](state::Ref& ref) {
      const PageLabel label = ref.watch(currentPageLabelProvider);
      return shownPageLabelOf(label, ref.watch(currentNavigationItemsStateProvider).value);
    });

const state::Provider<NavigationState> navigationStateProvider(
    "navigationStateProvider", kAuto, [](state::Ref& ref) {
      // Label and items come from the same narrowed list, so the label has an item in it unless
      // the list is empty.
      const PageLabel shown = ref.watch(shownPageLabelProvider);
      std::vector<NavigationItem> items = ref.watch(currentNavigationItemsStateProvider).value;
      const ViewMode mode = ref.watch(viewModeProvider);
      auto locale =
          ref.watch(appSettingProvider, [](const AppSettingProps& s) { return s.locale; });
      return NavigationState::of(shown, std::move(items), mode, std::move(locale));
    });

const state::Provider<MoreToolsSelectorState> moreToolsSelectorStateProvider(
    "moreToolsSelectorStateProvider", kAuto, [](state::Ref& ref) {
      const ViewMode mode = ref.watch(viewModeProvider);
      return MoreToolsSelectorState{ref.watch(
          navigationItemsStateProvider,
          [mode](const NavigationItemsState& all) { return furtherPages(all.value, mode); })};
    });

}  // namespace tw
