// The validation data of a profile built in the client, the provider names it rests on, and the
// validity families.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <string>

#include "enum/profile_enums.h"
#include "platform/state/family.h"
#include "platform/state/provider.h"
#include "providers/custom_profile/name_index.h"
#include "providers/custom_profile/profile_context.h"

namespace tw {

inline std::string keyText(ProviderKind kind) {
  return "ProviderKind." + std::string(Enum<ProviderKind>::name(kind));
}

// A profile id and a name (none allowed); prints as "(1, HK)".
struct ProfileNameArg {
  int64_t profileId = 0;
  std::optional<std::string> name;
  bool operator==(const ProfileNameArg&) const = default;
};
inline std::string keyText(const ProfileNameArg& a) {
  return std::to_string(a.profileId) + ", " + (a.name ? *a.name : std::string("null"));
}
struct ProfileNameArgHash {
  size_t operator()(const ProfileNameArg& a) const {
    return std::hash<int64_t>()(a.profileId) * 31 + std::hash<std::optional<std::string>>()(a.name);
  }
};

// Everything below is released when unwatched.

// None until the groups, the custom-proxy pool, the dialer links and the rule providers are
// all loaded (a failure without earlier data counts as not loaded).
extern const state::Family<int64_t, state::Provider<CustomProfileDataValue>>
    customProfileDataProvider;
// Rule providers by label; proxy providers are the display names of the library profiles.
extern const state::Family<ProviderKind, state::Provider<std::set<std::string>>>
    appProviderNamesProvider;
// Display name (label, else the URL's host, else the id) of each profile not built in the
// client, to its id; a later profile of the same name takes the entry and keeps its place.
extern const state::Provider<NameMap<int64_t>> profileProvidersProvider;

// True while the data is loading, so a row shows no error before the data is there.
using ValidityFamily = state::Family<ProfileNameArg, state::Provider<bool>, ProfileNameArgHash>;
extern const ValidityFamily customProfileTargetIsValidProvider;
extern const ValidityFamily customProfileProxyProviderIsValidProvider;
extern const ValidityFamily customProfileRuleProviderIsValidProvider;

}  // namespace tw
