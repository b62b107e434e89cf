// Navigation: the shell's six top-level pages in their order, with their captions and glyphs;
// only the built ones (those the page table names, NavShellPages.qml) are offered.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "models/app/navigation_state.h"
#include "platform/state/provider.h"

namespace tw {

namespace state {
class Container;
}

struct NavigationPage {
  PageLabel label;
  QString captionKey;  // the catalog key of the caption
  QString glyph;       // the glyph catalog name
  std::vector<NavigationItemMode> modes;
};

// Whether a page is built into this program: a page that is not is not offered at all.
using PageBuilt = std::function<bool(const NavigationPage&)>;
// None by default: the shell asks its page table. Tests offer every page.
extern const state::Provider<PageBuilt> pageBuiltProvider;

class Navigation {
 public:
  // The pages, dashboard first.
  static const std::vector<NavigationPage>& pages();
  // The shell's items for the state layer: no path, no builder (pages load by label); only the
  // pages that are built.
  static std::vector<NavigationItem> getItems(const PageBuilt& built);
  // The page of a label, or null for a label that is no top-level page.
  static const NavigationPage* pageOf(PageLabel label);
  // Gives the container's state layer getItems as its page list: the pages the container's
  // pageBuiltProvider offers, or else those `built` offers.
  static void install(state::Container& container, const PageBuilt& built);
};

}  // namespace tw
