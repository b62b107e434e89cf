// ProfilePages: the pages of other features the profile views open, by id. A view offers no
// entry to a page not listed; a page not built yet (the scripts page, the rule form and its
// presets, the global added-rules page) has no id at all, so nothing offers it. Tests list fewer
// to see a build without one.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/state/provider.h"
#include "views/shared/page_ids.h"

namespace tw::views {

struct ProfilePages {
  // The custom-profile page and the configuration editor of a profile's file.
  std::vector<PageId> pages = {PageId::CustomProfile, PageId::Editor};

  bool offers(PageId page) const { return std::ranges::find(pages, page) != pages.end(); }
  bool operator==(const ProfilePages&) const = default;
};

extern const state::Provider<ProfilePages> profilePagesProvider;

}  // namespace tw::views
