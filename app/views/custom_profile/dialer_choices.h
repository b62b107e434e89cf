// The dialer choice of one custom proxy in one profile: "None", then the grouped pool proxies and
// the profile's groups that would not make the dial loop back to it, each name once per section.
#pragma once

#include <string>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "record/record.h"

namespace tw {
class CustomProfileContext;
}

namespace tw::views {

// One entry of the choice as the selection sheet lists it. Keyed by section and value, since a
// group and a proxy may share a name.
struct DialerChoiceRow {
  int group = 0;
  std::string section;
  std::string value;
  std::string label;
  std::string subtitle;

  bool operator==(const DialerChoiceRow&) const = default;
  static constexpr std::string_view recordName = "DialerChoiceRow";
  template <class Self = DialerChoiceRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("group", &Self::group), field("section", &Self::section),
                        field("value", &Self::value), field("label", &Self::label),
                        field("subtitle", &Self::subtitle));
    return table;
  }
};

struct DialerChoiceTexts {
  std::string none;
  std::string localProxies;
  std::string proxyGroups;
};

// One walk back from `proxy` over the profile's graph, then a look-up per candidate.
std::vector<DialerChoiceRow> dialerChoicesOf(const CustomProfileContext& profile,
                                             const std::vector<CustomProxy>& pool,
                                             const std::string& proxy,
                                             const DialerChoiceTexts& texts);

}  // namespace tw::views
