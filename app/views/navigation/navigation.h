// Navigation: the shell's six top-level pages in their order, with their captions, glyphs and
// page files.
#pragma once

#include <QString>
#include <vector>

#include "models/app/navigation_state.h"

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

class Navigation {
 public:
  // The pages, dashboard first.
  static const std::vector<NavigationPage>& pages();
  // The shell's items for the state layer: no path, no builder (pages load by label).
  static std::vector<NavigationItem> getItems();
  // The page of a label, or null for a label that is no top-level page.
  static const NavigationPage* pageOf(PageLabel label);
  // Gives the container's state layer getItems as its page list.
  static void install(state::Container& container);
};

}  // namespace tw
