// The dialer choice of one custom proxy in one profile: "None", then the grouped pool proxies and
// the profile's groups that would not make the dial loop back to it, each name once per section.
#pragma once

#include <string>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "record/record.h"
#include "views/shared/choice_row.h"

namespace tw {
class CustomProfileContext;
}

namespace tw::views {

struct DialerChoiceTexts {
  std::string none;
  std::string localProxies;
  std::string proxyGroups;
};

// One walk back from `proxy` over the profile's graph, then a look-up per candidate.
std::vector<ChoiceRow> dialerChoicesOf(const CustomProfileContext& profile,
                                       const std::vector<CustomProxy>& pool,
                                       const std::string& proxy, const DialerChoiceTexts& texts);

}  // namespace tw::views
