/*
 * Collects what a set-up of one profile needs in two stages. The synchronous stage watches the
 * settings, fills the fields known at once and decides which group of tables to read; the
 * coroutine stage then does those reads through the source and completes the state. Splitting them
 * keeps the Ref out of the coroutine, which may outlast the call that supplied it. One-off callers
 * go through a helper that holds the family member alive until it settles.
 */
#include "providers/setup/setup_state_provider.h"

#include <memory>

#include "providers/config/settings_providers.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/setup/profile_lookups.h"
#include "providers/setup/setup_state_source.h"

namespace tw {

namespace {

// What one computation reads, fixed while the build still holds its Ref.
struct SetupPlan {
  // At most one group is read per computation. It stays none for the gateway's profile, for no
  // profile id, and for a non-standard extend type without a script.
  enum class Reads { none, added, script, custom };
  Reads reads = Reads::none;
  int64_t profileId = 0;
  std::optional<int64_t> scriptId;
  SetupState state;  // every field but the read ones
};

// The DNS keys a profile not built in the client may take from the global patch; other keys are
// filtered out in setupOverridesFor.
const DnsOverrideKeys& fileProfileDnsKeys() {
  static const DnsOverrideKeys keys{DnsOverrideKey::listen,
                                    DnsOverrideKey::ipv6,
                                    DnsOverrideKey::enhancedMode,
                                    DnsOverrideKey::fakeIpFilter,
                                    DnsOverrideKey::fakeIpFilterMode,
                                    DnsOverrideKey::defaultNameserver,
                                    DnsOverrideKey::nameserver,
                                    DnsOverrideKey::fallback,
                                    DnsOverrideKey::proxyServerNameserver,
                                    DnsOverrideKey::directNameserver};
  return keys;
}

// An id whose profile is not in the list is treated as a file profile with the standard extend
// type: for id 7 without a profile, the result has no match target, but the added rules of 7 are
// still read.
SetupPlan planOf(state::Ref& ref, const OptionalProfileId& arg) {
  SetupPlan plan;
  const auto profile = ref.watch(profileProvider(arg));
  const bool gateway = profile && profile->isGateway();
  auto& s = plan.state;
  s.profileId = arg.value;
  if (profile && profile->lastUpdateDate)
    s.profileLastUpdateDate = epochMillisFloor(fromEpochMicros(profile->lastUpdateDate->micros));
  s.profileType = profile ? profile->type : ProfileType::file;
  s.extendType = gateway || !profile ? ExtendType::standard : profile->extendType;
  s.overrides = ref.watch(patchClashConfigProvider, [profile](const PatchClashConfig& patch) {
    return setupOverridesFor(patch, profile);
  });
  // Watched ahead of the returns below, so it is a dependency for each kind of profile, though
  // only the custom branch copies it.
  const auto& providers = ref.watch(profileProvidersProvider);
  // Without an id there is nothing to query, but the overrides are already filled in.
  if (!arg.value) return plan;
  plan.profileId = *arg.value;
  if (s.profileType == ProfileType::custom) {
    plan.reads = SetupPlan::Reads::custom;
    for (const auto& [name, id] : providers) s.profileProviders[name] = id;
    return plan;
  }
  if (s.extendType == ExtendType::standard) {
    s.matchTarget = profile ? profile->matchTarget : std::nullopt;
    if (!gateway) plan.reads = SetupPlan::Reads::added;
  } else if (profile && profile->scriptId) {
    plan.reads = SetupPlan::Reads::script;
    plan.scriptId = profile->scriptId;
  }
  return plan;
}

// Reads in the order given, one after another.
async::Future<SetupState> gather(SetupPlan plan, std::shared_ptr<SetupStateSource> source) {
  // The plan and the source are by-value parameters, so the coroutine owns them across its
  // suspensions. A read that fails ends it there, and no half-filled state comes out.
  SetupState s = std::move(plan.state);
  if (plan.reads == SetupPlan::Reads::added) {
    s.addedRules = co_await source->addedRules(plan.profileId);
  } else if (plan.reads == SetupPlan::Reads::script) {
    // planOf chooses this group only together with a script id, so the optional holds a value
    // here.
    s.script = co_await source->script(*plan.scriptId);
  } else if (plan.reads == SetupPlan::Reads::custom) {
    s.rules = co_await source->profileRules(plan.profileId);
    s.proxyGroups = co_await source->proxyGroups(plan.profileId);
    s.clashProviders = co_await source->clashProviders();
    s.appProxies = co_await source->customProxies();
    s.proxyDialers = co_await source->proxyDialers(plan.profileId);
  }
  co_return s;
}

// Deliberately a plain function: ref and arg are references, and both are used up before gather
// takes over.
async::Future<SetupState> buildSetupState(state::Ref& ref, const OptionalProfileId& arg) {
  SetupPlan plan = planOf(ref, arg);
  auto source = ref.read(setupStateSourceProvider);
  return gather(std::move(plan), std::move(source));
}

}  // namespace

ProfileOverrides setupOverridesFor(const PatchClashConfig& patch,
                                   const std::optional<Profile>& profile) {
  if (profile && profile->type == ProfileType::custom)
    return profile->overrides.overAppTun(patch.tunOverride, patch.tunOverrideKeys);
  ProfileOverrides o;
  o.tun = patch.tunOverride;
  o.tunOverrideKeys = patch.tunOverrideKeys;
  if (profile && profile->isGateway()) return o;
  // The whole DNS record is copied while the keys are filtered, so a value may be present in dns
  // without its key being in dnsOverrideKeys.
  o.dns = patch.dns;
  for (auto key : patch.dnsOverrideKeys)
    if (fileProfileDnsKeys().contains(key)) o.dnsOverrideKeys.insert(key);
  return o;
}

const state::Family<OptionalProfileId, state::AsyncProvider<SetupState>, OptionalProfileIdHash>
    setupStateProvider =
        state::asyncProviderFamily<SetupState, OptionalProfileId, OptionalProfileIdHash>(
            "setupStateProvider", state::Lifetime::autoDispose, buildSetupState, state::noRetry);

async::Future<SetupState> readSetupState(state::Container& container,
                                         std::optional<int64_t> profileId) {
  const auto& member = setupStateProvider(profileId);
  // The subscription must exist before the wait, or the autoDispose member could be released while
  // it is still reading. The closure shares ownership of it and cancels it once the member has
  // settled, with a value or an error.
  auto keep = std::make_shared<state::Subscription>(container.keepAlive(member));
  return container.element(member).settled().whenComplete([keep] { keep->cancel(); });
}

}  // namespace tw
