/*
 * Holds the fixed table of top-level pages and derives the navigation items from it. Installing
 * filters the table through a predicate that says which pages are available and stores the result
 * in the items provider.
 */
#include "navigation.h"

#include "platform/state/container.h"
#include "providers/state/navigation/navigation_providers.h"

namespace tw {

namespace {
using M = NavigationItemMode;
}

const std::vector<NavigationPage>& Navigation::pages() {
  // Built once and kept for the program's life, so the pointers pageOf returns stay valid.
  static const std::vector<NavigationPage> kPages = {
      {PageLabel::dashboard, "navHome", "navDashboard", {M::mobile, M::desktop}},
      {PageLabel::proxies, "navLines", "navProxies", {M::mobile, M::desktop}},
      {PageLabel::services, "serviceStatus", "navServices", {M::mobile, M::desktop}},
      {PageLabel::tools, "navMine", "navTools", {M::mobile, M::desktop}},
      {PageLabel::profiles, "profiles", "navProfiles", {M::more}},
      {PageLabel::resources, "resources", "navResources", {M::more}},
  };
  return kPages;
}

// The default is an empty predicate, which lets install use the one its caller passes.
const state::Provider<PageBuilt> pageBuiltProvider("pageBuiltProvider", state::Lifetime::keepAlive,
                                                   [](state::Ref&) { return PageBuilt(); });

std::vector<NavigationItem> Navigation::getItems(const PageBuilt& built) {
  std::vector<NavigationItem> items;
  for (const auto& page : pages()) {
    // Skipped pages leave no gap, and the rest keep the table's order.
    if (!built(page)) continue;
    NavigationItem item;
    item.glyph = page.glyph.toStdString();
    item.label = page.label;
    item.modes = page.modes;
    items.push_back(std::move(item));
  }
  return items;
}

const NavigationPage* Navigation::pageOf(PageLabel label) {
  for (const auto& page : pages()) {
    if (page.label == label) return &page;
  }
  return nullptr;
}

void Navigation::install(state::Container& container, const PageBuilt& built) {
  const PageBuilt offered = container.read(pageBuiltProvider);
  const PageBuilt& use = offered ? offered : built;
  container.notifier(navigationItemsProvider)
      .setValue(getItems(use ? use : [](const NavigationPage&) { return false; }));
}

}  // namespace tw
