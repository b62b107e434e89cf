/*
 * Answers whether a name used in a client-built profile refers to something that exists. The
 * sources (groups, proxy pool, dialer links, provider names) flow into one context per profile id,
 * and each validity member selects a single bool from it. Rows can therefore watch their own
 * answer while the analysis is shared by the whole profile. Until every source has loaded the
 * context is none and the answers are true.
 */
#include "providers/custom_profile/custom_profile_providers.h"

#include "base/text_ext.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/dialers_provider.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"

namespace tw {

namespace {

// Serves as a selector for watch; the value is copied out, so the result does not point into the
// AsyncValue.
template <class T>
std::optional<T> loaded(const state::AsyncValue<T>& v) {
  const T* data = v.valueOrNull();
  return data ? std::optional<T>(*data) : std::nullopt;
}

// Watches every source before testing any of them. Returning at the first missing one would leave
// the later sources unwatched until it arrived.
CustomProfileDataValue buildData(state::Ref& ref, int64_t id) {
  auto groups = ref.watch(proxyGroupsProvider(id), loaded<ProxyGroupList>);
  const auto& pool = ref.watch(customProxiesProvider);
  const auto& dialers = ref.watch(proxyDialersProvider(id));
  // Needed besides the rule names, because labelsOf gives an empty set both for a list still
  // loading and for a loaded list without entries. Only the bool is selected here; the labels
  // themselves arrive through appProviderNamesProvider.
  const bool providersLoaded =
      ref.watch(clashProvidersProvider,
                [](const state::AsyncValue<ClashProviderList>& v) { return v.hasValue(); });
  const auto proxyProviders = ref.watch(appProviderNamesProvider(ProviderKind::proxy));
  const auto ruleProviders = ref.watch(appProviderNamesProvider(ProviderKind::rule));
  if (!groups || !pool.hasValue() || !dialers.hasValue() || !providersLoaded) return {};
  return {CustomProfileContext::of(buildCustomProfileData(
      *groups, *pool.valueOrNull(), *dialers.valueOrNull(), proxyProviders, ruleProviders))};
}

// Equal labels collapse into one entry, and a list without a value gives an empty set.
std::set<std::string> labelsOf(const state::AsyncValue<ClashProviderList>& v) {
  std::set<std::string> out;
  if (const auto* list = v.valueOrNull())
    for (const auto& p : *list) out.insert(p.label);
  return out;
}

std::set<std::string> keysOf(const NameMap<int64_t>& m) {
  std::set<std::string> out;
  for (const auto& [k, _] : m) out.insert(k);
  return out;
}

// A member whose value is one bool selected from the data: true while the data is none.
ValidityFamily validityFamily(std::string name, bool (*check)(const CustomProfileContext&,
                                                              const std::optional<std::string>&)) {
  // The member outlives this call, so its build function captures copies of the check and the
  // argument, not the reference.
  return ValidityFamily(std::move(name), [check](std::string member, const ProfileNameArg& arg) {
    return std::make_unique<state::Provider<bool>>(
        std::move(member), state::Lifetime::autoDispose, [check, arg](state::Ref& ref) {
          // The test for none must come first, since the check dereferences the data. For (1, HK)
          // the answer is true while profile 1 loads, then whatever the check says about HK.
          return ref.watch(
              customProfileDataProvider(arg.profileId),
              [check, arg](const CustomProfileDataValue& d) { return !d || check(*d, arg.name); });
        });
  });
}

// No name counts as not contained, so a missing provider name is invalid once the data is there.
bool containsName(const std::set<std::string>& set, const std::optional<std::string>& name) {
  return name && set.count(*name);
}

}  // namespace

// buildData uses providers defined further down, which works because it runs when a member is
// built, not while these constants are initialised.
const state::Family<int64_t, state::Provider<CustomProfileDataValue>> customProfileDataProvider =
    state::providerFamily<CustomProfileDataValue, int64_t>("customProfileDataProvider",
                                                           state::Lifetime::autoDispose, buildData);

// Keyed by kind alone, so all profiles share the same two name sets.
const state::Family<ProviderKind, state::Provider<std::set<std::string>>> appProviderNamesProvider =
    state::providerFamily<std::set<std::string>, ProviderKind>(
        "appProviderNamesProvider", state::Lifetime::autoDispose,
        [](state::Ref& ref, const ProviderKind& kind) {
          if (kind == ProviderKind::rule) return ref.watch(clashProvidersProvider, labelsOf);
          return ref.watch(profileProvidersProvider, keysOf);
        });

const state::Provider<NameMap<int64_t>> profileProvidersProvider(
    "profileProvidersProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      NameMap<int64_t> out;
      for (const auto& p : ref.watch(profilesProvider)) {
        if (p.type == ProfileType::custom) continue;
        // The display name is the key, so duplicates merge: HK with id 1, JP with id 2 and HK with
        // id 4 give HK to 4, then JP to 2.
        out.set(takeFirstValid(p.label, {p.defaultLabel()}), p.id);
      }
      return out;
    });

// A missing name is passed on as none, leaving isRuleLineTarget to decide, whereas the two
// provider checks below reject it through containsName.
const ValidityFamily customProfileTargetIsValidProvider =
    validityFamily("customProfileTargetIsValidProvider",
                   [](const CustomProfileContext& c, const std::optional<std::string>& n) {
                     return c.isRuleLineTarget(n);
                   });
// Reads the names from the joined data rather than from appProviderNamesProvider, so it also stays
// true until the groups, pool and links have loaded.
const ValidityFamily customProfileProxyProviderIsValidProvider =
    validityFamily("customProfileProxyProviderIsValidProvider",
                   [](const CustomProfileContext& c, const std::optional<std::string>& n) {
                     return containsName(c.data().proxyProviders, n);
                   });
const ValidityFamily customProfileRuleProviderIsValidProvider =
    validityFamily("customProfileRuleProviderIsValidProvider",
                   [](const CustomProfileContext& c, const std::optional<std::string>& n) {
                     return containsName(c.data().ruleProviders, n);
                   });

}  // namespace tw
