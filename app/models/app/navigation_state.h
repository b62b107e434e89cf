// Navigation records: one destination of the shell and the states the shell and the tools page
// watch.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "enum/view_enums.h"

class QObject;

namespace tw {

// Makes a page's view; the shell owns what it returns. Shared so that items compare by identity.
using PageBuilder = std::shared_ptr<const std::function<QObject*()>>;

struct NavigationItem {
  // The UI's icon identifier (the views map it to their glyph); stored and compared only.
  std::string glyph;
  PageLabel label = PageLabel::dashboard;
  PageBuilder builder;              // equal only when the same builder object
  std::optional<std::string> path;  // no item sets one
  std::vector<NavigationItemMode> modes;
  bool operator==(const NavigationItem&) const = default;

  bool offeredIn(NavigationItemMode mode) const;
};

struct NavigationState {
  PageLabel pageLabel = PageLabel::dashboard;
  std::vector<NavigationItem> navigationItems;
  ViewMode viewMode = ViewMode::desktop;
  std::optional<std::string> locale;  // none follows the system
  int currentIndex = 0;
  bool operator==(const NavigationState&) const = default;

  // currentIndex: the last item labelled `pageLabel`, 0 when none is.
  static NavigationState of(PageLabel pageLabel, std::vector<NavigationItem> items,
                            ViewMode viewMode, std::optional<std::string> locale);
};

struct NavigationItemsState {
  std::vector<NavigationItem> value;
  bool operator==(const NavigationItemsState&) const = default;
};

struct MoreToolsSelectorState {
  std::vector<NavigationItem> navigationItems;
  bool operator==(const MoreToolsSelectorState&) const = default;
};

}  // namespace tw
