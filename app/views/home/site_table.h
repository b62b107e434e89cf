// The sites page's table: well-known websites by category, and the favicon address of a site.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/state/provider.h"

namespace tw::home {

enum class SiteCategory { search, ai, video, social, shopping, news, work };

struct Site {
  std::string name;
  std::string url;
};

struct SiteGroup {
  SiteCategory category;
  std::vector<Site> sites;
};

// In table order.
const std::vector<SiteGroup>& siteTable();

// The category's label in the current catalog.
std::string siteCategoryLabel(SiteCategory category);

// The host of an https address; empty when it has none.
std::string siteHostOf(const std::string& url);

// The favicon address of a host at 64 pixels; empty: no favicon (the letter stays). The default
// asks a public favicon service; tests and offline builds give their own.
using FaviconLookup = std::function<std::string(const std::string& host)>;
extern const state::Provider<FaviconLookup> faviconLookupProvider;

// 6 from a width of 600, else 3.
int siteColumnsOf(double width);

}  // namespace tw::home
