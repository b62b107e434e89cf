// Navigation: the shell's six top-level pages in their order, with their captions, glyphs and
// page files; only the built ones are offered.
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
  QString file;        // the view's file in the views module
  QString headerFile;  // a header the view shows above its content, or empty
  std::vector<NavigationItemMode> modes;
};

// Whether a page is built into this program: a page that is not is not offered at all.
using PageBuilt = std::function<bool(const NavigationPage&)>;
// By default, whether the page's file is in the views module; tests offer every page.
extern const state::Provider<PageBuilt> pageBuiltProvider;

class Navigation {
 public:
  // The pages, dashboard first.
  static const std::vector<NavigationPage>& pages();
  // Whether the page's view file is in the views module.
  static bool isBuilt(const NavigationPage& page);
  // The shell's items for the state layer: no path, no builder (pages load by label); only the
  // pages that are built.
  static std::vector<NavigationItem> getItems(const PageBuilt& built = isBuilt);
  // The page of a label, or null for a label that is no top-level page.
  static const NavigationPage* pageOf(PageLabel label);
  // Gives the container's state layer getItems as its page list.
  static void install(state::Container& container);
};

}  // namespace tw
