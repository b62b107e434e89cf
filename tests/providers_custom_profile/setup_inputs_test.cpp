// The set-up inputs: set-up state per kind of profile, the two roads of a setting change, VPN
// options, flags.
#include <gtest/gtest.h>

#include <functional>

#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/setup/core_inputs.h"
#include "providers/setup/profile_lookups.h"
#include "providers/setup/setup_state_provider.h"
#include "providers/setup/setup_state_source.h"

namespace tw {
namespace {

// Records each read; answers from its fields.
class FakeSource : public SetupStateSource {
 public:
  std::vector<std::string> calls;
  // Each of these fields holds at least one entry, so a non-empty list in the set-up state proves
  // that the source was asked and its answer kept.
  std::vector<Rule> added = {Rule::parse("DOMAIN,a.com,DIRECT", 1)};
  std::vector<Rule> own = {Rule::parse("MATCH,G", 2)};
  std::vector<ProxyGroup> groups = {ProxyGroup{}};
  std::vector<CustomProxy> proxies = {CustomProxy{}};
  std::map<int64_t, std::string> dialers = {{7, "G"}};

  async::Future<std::vector<Rule>> addedRules(int64_t id) override {
    return answer("added " + std::to_string(id), added);
  }
  async::Future<std::optional<Script>> script(int64_t id) override {
    // The script carries back the id it was asked for; the recorded call shows which one that was.
    Script s;
    s.id = id;
    return answer("script " + std::to_string(id), std::optional<Script>(s));
  }
  async::Future<std::vector<Rule>> profileRules(int64_t id) override {
    return answer("rules " + std::to_string(id), own);
  }
  async::Future<std::vector<ProxyGroup>> proxyGroups(int64_t id) override {
    return answer("groups " + std::to_string(id), groups);
  }
  async::Future<std::vector<ClashProvider>> clashProviders() override {
    return answer("providers", std::vector<ClashProvider>{});
  }
  async::Future<std::vector<CustomProxy>> customProxies() override {
    return answer("proxies", proxies);
  }
  async::Future<std::map<int64_t, std::string>> proxyDialers(int64_t id) override {
    return answer("dialers " + std::to_string(id), dialers);
  }

 private:
  // The call is recorded before the future is returned, so the order in calls is the order in
  // which reads were started. The value is taken by copy, so a later change to a field does not
  // alter an answer already given.
  template <class T>
  async::Future<T> answer(std::string call, T value) {
    calls.push_back(std::move(call));
    return async::makeReadyFuture(std::move(value));
  }
};

// Profiles get the label p unless told otherwise. Several of them therefore share a label, which
// the check of the profile providers relies on.
Profile profile(int64_t id, ProfileType type, std::string label = "p") {
  Profile p;
  p.id = id;
  p.type = type;
  p.label = std::move(label);
  return p;
}

struct SetupInputsTest : ::testing::Test {
  // Declared first, so it is destroyed last in the fixture. The containers are locals of the tests
  // and are gone before it.
  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();

  // The profile list and the fake source are added to whatever overrides a test brings, so no test
  // here reads its set-up state from a real database.
  std::unique_ptr<state::Container> container(const ProfileList& profiles,
                                              std::vector<state::Override> more = {}) {
    more.push_back(profilesProvider.overrideWithValue(profiles));
    more.push_back(setupStateSourceProvider.overrideWithValue(source));
    return std::make_unique<state::Container>(std::move(more));
  }
  // The read is asynchronous: the scheduler has to run until idle before the future holds a value.
  SetupState setupOf(state::Container& c, std::optional<int64_t> id) {
    auto f = readSetupState(c, id);
    scheduler.runUntilIdle();
    EXPECT_TRUE(f.hasValue());
    return f.value();
  }
};

TEST_F(SetupInputsTest, SetupStateReadsByKindOfProfile) {
  Profile file = profile(1, ProfileType::file);
  file.matchTarget = "Proxy";
  Profile scripted = profile(2, ProfileType::url);
  scripted.extendType = ExtendType::script;
  scripted.scriptId = 9;
  // Extended by a script, but with no script id. The state keeps the script type, and the source
  // is not asked at all.
  Profile scriptless = profile(3, ProfileType::file);
  scriptless.extendType = ExtendType::script;
  // This profile has a script and a script id like the one above, but its URL is the gateway's.
  // That wins: no script is read and the state says standard, while the match target is still
  // passed on.
  Profile gateway = profile(4, ProfileType::url);
  gateway.url = std::string(kGatewayProfileUrl);
  gateway.extendType = ExtendType::script;
  gateway.scriptId = 9;
  gateway.matchTarget = "Auto";
  Profile custom = profile(5, ProfileType::custom);
  custom.matchTarget = "ignored";
  Profile library = profile(6, ProfileType::url, "Sub");

  struct Case {
    std::string label;
    std::optional<int64_t> id;
    std::vector<std::string> calls;
    ProfileType type;
    ExtendType extend;
    std::optional<std::string> matchTarget;
  };
  // An id that matches no profile is treated as a standard file profile, and its added rules are
  // still read. A missing id reads nothing. For the custom profile the order of the five reads is
  // part of the expectation.
  const std::vector<Case> cases = {
      {"no id", std::nullopt, {}, ProfileType::file, ExtendType::standard, std::nullopt},
      {"a standard file profile", 1, {"added 1"}, ProfileType::file, ExtendType::standard, "Proxy"},
      {"an id that names no profile",
       42,
       {"added 42"},
       ProfileType::file,
       ExtendType::standard,
       std::nullopt},
      {"a script-extended profile",
       2,
       {"script 9"},
       ProfileType::url,
       ExtendType::script,
       std::nullopt},
      {"script-extended without a script",
       3,
       {},
       ProfileType::file,
       ExtendType::script,
       std::nullopt},
      {"the gateway's profile", 4, {}, ProfileType::url, ExtendType::standard, "Auto"},
      {"built in the client",
       5,
       {"rules 5", "groups 5", "providers", "proxies", "dialers 5"},
       ProfileType::custom,
       ExtendType::standard,
       std::nullopt},
  };
  auto c = container({file, scripted, scriptless, gateway, custom, library});
  for (const auto& k : cases) {
    // The container is shared by all cases, so the record is emptied before each one; otherwise
    // the calls of earlier cases would be compared too.
    source->calls.clear();
    const SetupState s = setupOf(*c, k.id);
    EXPECT_EQ(source->calls, k.calls) << k.label;
    EXPECT_EQ(s.profileId, k.id) << k.label;
    EXPECT_EQ(s.profileType, k.type) << k.label;
    EXPECT_EQ(s.extendType, k.extend) << k.label;
    EXPECT_EQ(s.matchTarget, k.matchTarget) << k.label;
    const bool isCustom = k.type == ProfileType::custom;
    // The expected emptiness is derived from the expected calls: added rules are present only when
    // their read is the single call. Without an id the text becomes "added 0", which matches no
    // case, so the list must be empty.
    EXPECT_EQ(s.addedRules.empty(),
              k.calls != std::vector<std::string>{"added " + std::to_string(k.id.value_or(0))})
        << k.label;
    EXPECT_EQ(s.script.has_value(), k.calls == std::vector<std::string>{"script 9"}) << k.label;
    EXPECT_EQ(s.rules.empty(), !isCustom) << k.label;
    EXPECT_EQ(s.proxyDialers.empty(), !isCustom) << k.label;
    EXPECT_EQ(s.profileProviders.empty(), !isCustom) << k.label;
  }
  const SetupState customState = setupOf(*c, 5);
  // Profiles 2 and 4 are both URL profiles labelled p, and the later one holds the name. The
  // custom profile 5 has that label as well and comes after them, but does not take the entry.
  EXPECT_EQ(customState.profileProviders, (std::map<std::string, int64_t>{{"p", 4}, {"Sub", 6}}));
}

TEST_F(SetupInputsTest, EverySetupReadsTheDatabaseAnew) {
  auto c = container({profile(5, ProfileType::custom)});
  EXPECT_EQ(setupOf(*c, 5).proxyDialers.at(7), "G");
  // Only the source's data changes; nothing tells the container about it. The second set-up must
  // still see H, and the count of two reads shows that no earlier answer is reused.
  source->dialers = {{7, "H"}};
  scheduler.runUntilIdle();
  EXPECT_EQ(setupOf(*c, 5).proxyDialers.at(7), "H");
  EXPECT_EQ(std::count(source->calls.begin(), source->calls.end(), "dialers 5"), 2);
}

TEST_F(SetupInputsTest, OverrideRecordByKindOfProfile) {
  PatchClashConfig patch;
  patch.dns.nameserver = {"tls://9.9.9.9"};
  // Four keys are chosen, of which a profile other than a custom one may receive only part: enable
  // and cacheAlgorithm are dropped on the way, nameserver and listen pass.
  patch.dnsOverrideKeys = DnsOverrideKeys{DnsOverrideKey::enable, DnsOverrideKey::nameserver,
                                          DnsOverrideKey::cacheAlgorithm, DnsOverrideKey::listen};
  patch.tunOverride.mtu = 1400;
  patch.tunOverrideKeys.insert(TunOverrideKey::mtu);

  const auto file = setupOverridesFor(patch, profile(1, ProfileType::file));
  // The DNS values are copied whole; only the set of keys is narrowed. A value whose key was
  // dropped is still in the record but is not marked as an override.
  EXPECT_EQ(file.dns, patch.dns);
  EXPECT_EQ(file.dnsOverrideKeys,
            (DnsOverrideKeys{DnsOverrideKey::nameserver, DnsOverrideKey::listen}));
  EXPECT_EQ(file.tun, patch.tunOverride);
  EXPECT_EQ(file.ntp, ProfileOverrides{}.ntp);
  // Having no profile gives the same record as a file profile.
  EXPECT_EQ(setupOverridesFor(patch, std::nullopt), file);

  Profile gateway = profile(2, ProfileType::url);
  gateway.url = std::string(kGatewayProfileUrl);
  // The gateway's profile takes no DNS from the client, neither keys nor values, but the TUN
  // override still applies to it.
  const auto g = setupOverridesFor(patch, gateway);
  EXPECT_TRUE(g.dnsOverrideKeys.empty());
  EXPECT_EQ(g.dns, ProfileOverrides{}.dns);
  EXPECT_EQ(g.tunOverrideKeys, patch.tunOverrideKeys);

  Profile custom = profile(3, ProfileType::custom);
  custom.overrides.dnsOverrideKeys.insert(DnsOverrideKey::ipv6);
  custom.overrides.tun.mtu = 1280;
  custom.overrides.tunOverrideKeys.insert(TunOverrideKey::mtu);
  custom.overrides.tunOverrideKeys.insert(TunOverrideKey::gso);
  // A custom profile brings its own overrides. None of the client's four DNS keys is mixed in, and
  // where both set the MTU, the profile's 1280 beats the client's 1400.
  const auto own = setupOverridesFor(patch, custom);
  EXPECT_EQ(own.dnsOverrideKeys, custom.overrides.dnsOverrideKeys);
  EXPECT_EQ(own.tun.mtu, 1280);
  EXPECT_EQ(own.tunOverrideKeys, (TunOverrideKeys{TunOverrideKey::mtu, TunOverrideKey::gso}));
}

using Edit = std::function<void(state::Container&)>;

// Turns a function that changes a config in place into an edit of the provider, which takes the
// old value and returns the new one. The function is captured by copy at both levels, so the edit
// stays valid after this call has returned.
Edit patchEdit(std::function<void(PatchClashConfig&)> f) {
  return [f](state::Container& c) {
    c.notifier(patchClashConfigProvider).update([f](PatchClashConfig p) {
      f(p);
      return p;
    });
  };
}
Edit networkEdit(std::function<void(NetworkProps&)> f) {
  return [f](state::Container& c) {
    c.notifier(networkSettingProvider).update([f](NetworkProps n) {
      f(n);
      return n;
    });
  };
}

// A setting can reach the core through the live update parameters, through the patch that calls
// for a new set-up, or through both. A field moved between the two shows up here as a wrong count
// on one side.
TEST_F(SetupInputsTest, EachSettingTakesItsRoadToTheCore) {
  struct Case {
    std::string label;
    Edit edit;
    bool live;
    bool reapply;
  };
  // Each edit must really change the value, since an equal one would raise no event. Fields with a
  // default that should not matter here are therefore flipped, such as the certificate check,
  // while others get a value of their own.
  const std::vector<Case> cases = {
      {"mode", patchEdit([](auto& p) { p.mode = Mode::global; }), true, false},
      {"mixed port", patchEdit([](auto& p) { p.mixedPort = 7999; }), true, false},
      {"TUN", patchEdit([](auto& p) { p.tun.enable = true; }), true, false},
      {"log level", patchEdit([](auto& p) { p.logLevel = LogLevel::debug; }), true, false},
      {"secret", patchEdit([](auto& p) { p.secret = "s"; }), true, false},
      {"geo interval", patchEdit([](auto& p) { p.geoUpdateInterval = 6; }), true, false},
      {"ipv6 while its key is chosen", patchEdit([](auto& p) { p.ipv6 = true; }), true, false},
      {"LAN access is never sent", patchEdit([](auto& p) { p.allowLan = true; }), false, false},
      {"authentication", networkEdit([](auto& n) {
         n.authentication = {true, "u", "pw"};
       }),
       true, false},
      {"certificate check",
       [](state::Container& c) {
         c.notifier(appSettingProvider).update([](AppSettingProps a) {
           a.checkCertificate = !a.checkCertificate;
           return a;
         });
       },
       true, false},
      {"socks port", patchEdit([](auto& p) { p.socksPort = 7891; }), false, true},
      {"interface name", patchEdit([](auto& p) { p.interfaceName = "eth0"; }), false, true},
      {"routing mark", patchEdit([](auto& p) { p.routingMark = 5; }), false, true},
      {"DNS", patchEdit([](auto& p) { p.dns.ipv6 = !p.dns.ipv6; }), false, true},
      {"TUN override", patchEdit([](auto& p) { p.tunOverride.mtu = 1300; }), false, true},
      {"global UA", patchEdit([](auto& p) { p.globalUa = "ua"; }), false, true},
      {"hosts", patchEdit([](auto& p) { p.hosts.set("a.lan", "10.0.0.1"); }), false, true},
      {"test URL", patchEdit([](auto& p) { p.testUrl = "https://t.example"; }), false, true},
      {"general keys take both roads",
       patchEdit([](auto& p) { p.generalOverrideKeys.insert(GeneralOverrideKey::tcpConcurrent); }),
       true, true},
      {"append system DNS", networkEdit([](auto& n) { n.appendSystemDns = !n.appendSystemDns; }),
       false, true},
      {"bypass private route",
       networkEdit([](auto& n) { n.bypassPrivateRoute = !n.bypassPrivateRoute; }), false, true},
  };
  for (const auto& k : cases) {
    PatchClashConfig start;
    // The edit for ipv6 sets it to true, so it has to start as false. Its general key is chosen
    // from the start because that case is about ipv6 while it is overridden.
    start.ipv6 = false;
    start.generalOverrideKeys.insert(GeneralOverrideKey::ipv6);
    // Each case gets a new container, so an earlier edit cannot change what a later one starts
    // from.
    auto c = container({}, {patchClashConfigProvider.overrideWithValue(start)});
    int live = 0, reapply = 0;
    // Listening does not report the present value here, so the count stays zero until something
    // changes. Both subscriptions are held in locals until the end of the case.
    auto a =
        c->listen(updateParamsProvider, [&](const UpdateParams*, const UpdateParams&) { ++live; });
    auto b =
        c->listen(setupPatchProvider, [&](const SetupPatch*, const SetupPatch&) { ++reapply; });
    k.edit(*c);
    // Changes are delivered by the flush, and the counts are compared only afterwards. One edit
    // must give exactly one event on its road, not several.
    c->flush();
    EXPECT_EQ(live, k.live ? 1 : 0) << k.label;
    EXPECT_EQ(reapply, k.reapply ? 1 : 0) << k.label;
  }
}

TEST_F(SetupInputsTest, VpnOptionsFollowSafeModeAndAuthentication) {
  struct Case {
    std::string label;
    bool safeMode;
    AuthenticationProps auth;
    bool enable;
    bool systemProxy;
  };
  // Safe mode turns off both the VPN and the system proxy. Authentication turns off only the
  // system proxy, and only with a user name: with an empty one it counts as not set, although its
  // switch is on.
  const std::vector<Case> cases = {
      {"plain", false, {}, true, true},
      {"safe mode", true, {}, false, false},
      {"authenticated", false, {true, "u", "pw"}, true, false},
      {"authentication without a user name", false, {true, "", "pw"}, true, true},
  };
  for (const auto& k : cases) {
    NetworkProps network;
    network.authentication = k.auth;
    network.bypassPrivateRoute = false;  // no routes at all: nothing for the worker
    PatchClashConfig patch;
    patch.mixedPort = 7777;
    auto c = container({}, {safeModeProvider.overrideWithValue(k.safeMode),
                            networkSettingProvider.overrideWithValue(network),
                            patchClashConfigProvider.overrideWithValue(patch)});
    // The options are computed asynchronously, so the test waits for the settled value and not for
    // a first loading state.
    auto f = c->element(vpnOptionsProvider).settled();
    scheduler.runUntilIdle();
    ASSERT_TRUE(f.hasValue()) << k.label;
    const VpnOptions o = f.value();
    EXPECT_EQ(o.enable, k.enable) << k.label;
    EXPECT_EQ(o.systemProxy, k.systemProxy) << k.label;
    EXPECT_EQ(o.port, 7777) << k.label;
    EXPECT_EQ(o.stack, std::string(Enum<TunStack>::name(patch.tun.stack))) << k.label;
    EXPECT_TRUE(o.routeAddress.empty()) << k.label;
  }
}

TEST_F(SetupInputsTest, RouteAddressesRecomputeOnlyForTheRouteLists) {
  NetworkProps network;
  network.bypassPrivateRoute = false;
  PatchClashConfig patch;
  // The excluded range lies inside the routed one, so removing the exclusion is bound to change
  // the resulting addresses.
  patch.tun.routeAddress = {"10.0.0.0/8"};
  patch.tun.routeExcludeAddress = {"10.1.0.0/16"};
  auto c = container({}, {networkSettingProvider.overrideWithValue(network),
                          patchClashConfigProvider.overrideWithValue(patch)});
  int events = 0;
  // The final true asks for the current state at once, so events from loading are counted as well.
  // The number reached when all is idle is therefore stored as the baseline, and later checks
  // compare with it instead of with a fixed count.
  auto sub = c->listen(
      vpnRouteAddressProvider, [&](const auto*, const auto&) { ++events; }, true);
  scheduler.runUntilIdle();
  ASSERT_TRUE(c->read(vpnRouteAddressProvider).hasValue());
  const auto withExclusion = c->read(vpnRouteAddressProvider).value();
  EXPECT_FALSE(withExclusion.empty());
  const int settled = events;

  // Two other TUN fields change, and enabling TUN is one of them. The count must stay at the
  // baseline, which shows that the calculation depends on the route lists and not on the whole TUN
  // section.
  patchEdit([](auto& p) {
    p.tun.mtu = 1280;
    p.tun.enable = true;
  })(*c);
  c->flush();
  scheduler.runUntilIdle();
  EXPECT_EQ(events, settled);

  patchEdit([](auto& p) { p.tun.routeExcludeAddress.clear(); })(*c);
  c->flush();
  scheduler.runUntilIdle();
  // Greater than, not one more: a new calculation may report a loading state before its result.
  EXPECT_GT(events, settled);
  EXPECT_NE(c->read(vpnRouteAddressProvider).value(), withExclusion);
}

TEST_F(SetupInputsTest, SuspendOnlyOnAnExcludedWifi) {
  struct Case {
    std::optional<std::string> ssid;
    bool suspended;
  };
  // Without a known network name nothing is suspended; otherwise the name must be in the excluded
  // list, as home is and cafe is not.
  for (const auto& k : std::vector<Case>{{std::nullopt, false}, {"home", true}, {"cafe", false}}) {
    auto c = container({}, {excludeSSIDsProvider.overrideWithValue({"home", "work"}),
                            currentSSIDProvider.overrideWithValue(k.ssid)});
    EXPECT_EQ(c->read(suspendProvider), k.suspended) << k.ssid.value_or("none");
  }
}

TEST_F(SetupInputsTest, SystemDnsIsPatchedOnlyWithAnAuthorisedRunningTun) {
  struct Case {
    std::string label;
    bool autoSet, safeMode, started, tun;
    TunAuthorizationState auth;
    bool expected;
  };
  const auto ok = TunAuthorizationState::authorized;
  // The first case meets all conditions and each of the others breaks exactly one, so a condition
  // dropped from the provider makes one named case fail.
  const std::vector<Case> cases = {
      {"all conditions", true, false, true, true, ok, true},
      {"setting off", false, false, true, true, ok, false},
      {"safe mode", true, true, true, true, ok, false},
      {"proxy off", true, false, false, true, ok, false},
      {"TUN off", true, false, true, false, ok, false},
      {"not authorised", true, false, true, true, TunAuthorizationState::unauthorized, false},
  };
  for (const auto& k : cases) {
    NetworkProps network;
    network.autoSetSystemDns = k.autoSet;
    PatchClashConfig patch;
    patch.tun.enable = k.tun;
    auto c = container({}, {networkSettingProvider.overrideWithValue(network),
                            safeModeProvider.overrideWithValue(k.safeMode),
                            runTimeProvider.overrideWithValue(k.started ? std::optional<int64_t>(3)
                                                                        : std::nullopt),
                            patchClashConfigProvider.overrideWithValue(patch),
                            authorizedTunEnableProvider.overrideWithValue(k.auth)});
    EXPECT_EQ(c->read(shouldPatchSystemDnsProvider), k.expected) << k.label;
    EXPECT_EQ(c->read(isStartProvider), k.started) << k.label;
  }
}

TEST_F(SetupInputsTest, ClashConfigOfACustomProfileNeverAsksTheCore) {
  int asked = 0;
  // Counts how often the core would be asked and answers with an empty object, which is enough for
  // a file profile's config to succeed.
  ProfileOutboundsFetch fetch = [&](int64_t) {
    ++asked;
    return async::makeReadyFuture(Json::object());
  };
  auto c = container({profile(1, ProfileType::custom), profile(2, ProfileType::file)},
                     {profileOutboundsFetchProvider.overrideWithValue(fetch)});
  // Both configs are kept alive, so the values read after the scheduler has run are the ones that
  // the first reads started and not new calculations.
  auto keepCustom = c->keepAlive(clashConfigProvider(1));
  auto keepFile = c->keepAlive(clashConfigProvider(2));
  c->read(clashConfigProvider(1));
  c->read(clashConfigProvider(2));
  scheduler.runUntilIdle();
  EXPECT_TRUE(c->read(clashConfigProvider(1)).hasValue());
  EXPECT_TRUE(c->read(clashConfigProvider(2)).hasValue());
  // Both configs have a value, yet there was a single fetch: the one for the file profile. The
  // custom profile's config is built without it.
  EXPECT_EQ(asked, 1);
}

TEST_F(SetupInputsTest, ProfileLookupsFollowTheCurrentId) {
  auto c = container({profile(1, ProfileType::file, "a"), profile(2, ProfileType::url, "b")},
                     {currentProfileIdProvider.overrideWithValue(2)});
  EXPECT_EQ(c->read(currentProfileProvider)->label, "b");
  EXPECT_EQ(c->read(profilesStateProvider).currentProfileId, 2);
  // Asking for no id gives no profile, and an id that names none, such as 99 in the next check,
  // falls back to the standard extension.
  EXPECT_FALSE(c->read(profileProvider(std::nullopt)).has_value());
  EXPECT_EQ(c->read(extendTypeProvider(99)), ExtendType::standard);
  // A provider's name includes its argument, and a missing id is written as null, so the instances
  // can be told apart by name.
  EXPECT_EQ(setupStateProvider(std::nullopt).name(), "setupStateProvider(null)");
  EXPECT_EQ(setupStateProvider(5).name(), "setupStateProvider(5)");
}

}  // namespace
}  // namespace tw
