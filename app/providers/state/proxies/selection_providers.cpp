/*
 * Turns the raw groups, the profile's selections and the delay stores into the values the proxy
 * views show. Selections and groups are kept apart: the group list is published without
 * selections, and the selected or real proxy is worked out per name from the selection map. Delay
 * and test phase share one resolution step, delayTargetOf, so both speak of the same proxy and
 * URL. Two further providers combine settings and run state for the system proxy and for group
 * reloads. The families make one provider per argument, so each view can depend on its own entry
 * alone.
 */
#include "providers/state/proxies/selection_providers.h"

#include "base/text_ext.h"
#include "base/unique_id.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/setup/core_inputs.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/proxies/delay_holders.h"

namespace tw {

namespace {
constexpr auto kSelectionLifetime = state::Lifetime::autoDispose;

// Works on a copy, as the caller's groups still need their selections for resolving.
Group withoutSelection(const Group& g) {
  Group copy = g;
  copy.now = std::string();
  for (auto& member : copy.all) {
    // An absent value stays absent and only a non-empty one is blanked, so members that never had
    // a selection remain as they were.
    if (member.now && !member.now->empty()) member.now = std::string();
  }
  return copy;
}

// The resolved proxy and the URL its delay is stored under.
struct DelayTarget {
  std::string url;
  std::string proxyName;
};
// The URL is chosen in order: that of the last group followed, then the argument's, then the patch
// config's. For a plain proxy the first is absent, so the argument decides. The watches are made
// on the caller's ref, so a changed selection rebuilds the calling provider.
DelayTarget delayTargetOf(state::Ref& ref, const DelayArg& arg) {
  const SelectedProxyState real = ref.watch(realSelectedProxyStateProvider(arg.proxyName));
  const std::string fallback = ref.watch(realTestUrlProvider(TestUrlArg(arg.testUrl)));
  return DelayTarget{nonBlankOr(real.testUrl, fallback), real.proxyName};
}
}  // namespace

// Only the text merges an absent URL with the literal "null"; equality and hash keep the two
// apart.
std::string keyText(const TestUrlArg& a) { return a.value.value_or("null"); }

std::string keyText(const DelayArg& a) {
  return "DelayArg(proxyName: " + a.proxyName + ", testUrl: " + a.testUrl.value_or("null") + ")";
}

// Covers the same two fields as operator==, as a hash must: equal arguments need equal hashes. A
// field added to DelayArg can be left out here but not in the comparison.
size_t DelayArgHash::operator()(const DelayArg& a) const {
  return std::hash<std::string>()(a.proxyName) * 31 +
         std::hash<std::optional<std::string>>()(a.testUrl);
}

GroupsState groupsStateForMode(Mode mode, const std::vector<Group>& groups) {
  GroupsState state;
  if (mode == Mode::direct) return state;
  for (const auto& g : groups) {
    // A group that says nothing about being hidden counts as visible. Global mode skips this test
    // and keeps hidden groups too.
    if (mode == Mode::rule && g.hidden.value_or(false)) continue;
    state.value.push_back(withoutSelection(g));
  }
  return state;
}

const state::Provider<GroupsState> currentGroupsStateProvider(
    "currentGroupsStateProvider", kSelectionLifetime, [](state::Ref& ref) {
      const Mode mode =
          ref.watch(patchClashConfigProvider, [](const PatchClashConfig& p) { return p.mode; });
      // A selection change in the groups runs this again, but the stripped result comes out equal
      // to the previous one.
      return groupsStateForMode(mode, ref.watch(groupsProvider));
    });

const state::Provider<SelectedMap> selectedMapProvider(
    "selectedMapProvider", kSelectionLifetime, [](state::Ref& ref) {
      return ref.watch(currentProfileProvider, [](const std::optional<Profile>& p) {
        // Without a current profile the map is empty, so lookups find no entry and groups fall
        // back on their own state.
        return p ? p->selectedMap : SelectedMap();
      });
    });

const state::Family<std::string, state::Provider<std::optional<std::string>>> proxyNameProvider =
    state::providerFamily<std::optional<std::string>, std::string>(
        "proxyNameProvider", kSelectionLifetime, [](state::Ref& ref, const std::string& group) {
          return ref.watch(selectedMapProvider,
                           [group](const SelectedMap& m) -> std::optional<std::string> {
                             const std::string* entry = m.find(group);
                             return entry ? std::optional<std::string>(*entry) : std::nullopt;
                           });
        });

const state::Family<std::string, state::Provider<std::optional<std::string>>>
    selectedProxyNameProvider = state::providerFamily<std::optional<std::string>, std::string>(
        "selectedProxyNameProvider", kSelectionLifetime,
        [](state::Ref& ref, const std::string& name) -> std::optional<std::string> {
          // Goes through the family and not the whole map, so that a selection made in another
          // group does not touch this provider.
          const std::optional<std::string> chosen = ref.watch(proxyNameProvider(name));
          const std::optional<Group> group =
              ref.watch(groupsProvider, [name](const std::vector<Group>& groups) {
                const Group* g = getGroup(groups, name);
                return g ? std::optional<Group>(*g) : std::nullopt;
              });
          // No value means only that the group is unknown. For a known group without an entry in
          // the map, the group is asked with an empty choice.
          if (!group) return std::nullopt;
          return group->getCurrentSelectedName(chosen.value_or(std::string()));
        });

const state::Family<std::string, state::Provider<SelectedProxyState>>
    realSelectedProxyStateProvider = state::providerFamily<SelectedProxyState, std::string>(
        "realSelectedProxyStateProvider", kSelectionLifetime,
        [](state::Ref& ref, const std::string& name) {
          // Needs all groups and the whole selection map, because the path from one name may run
          // through any of them.
          const auto& groups = ref.watch(groupsProvider);
          return computeRealSelectedProxyState(name, groups, ref.watch(selectedMapProvider));
        });

const state::Family<TestUrlArg, state::Provider<std::string>, TestUrlArgHash> realTestUrlProvider =
    state::providerFamily<std::string, TestUrlArg, TestUrlArgHash>(
        "realTestUrlProvider", kSelectionLifetime, [](state::Ref& ref, const TestUrlArg& url) {
          const std::string patchUrl = ref.watch(
              patchClashConfigProvider, [](const PatchClashConfig& p) { return p.testUrl; });
          // A blank argument such as "  " is passed over in favour of the patch URL. delayTargetOf
          // relies on this for its fallback.
          return takeFirstValid(url.value, {std::optional<std::string>(patchUrl)});
        });

const state::Family<DelayArg, state::Provider<std::optional<int64_t>>, DelayArgHash> delayProvider =
    state::providerFamily<std::optional<int64_t>, DelayArg, DelayArgHash>(
        "delayProvider", kSelectionLifetime, [](state::Ref& ref, const DelayArg& arg) {
          const DelayTarget target = delayTargetOf(ref, arg);
          // Only this entry is watched: one finished test rebuilds only the tiles showing it.
          return ref.watch(delayDataSourceProvider,
                           [target](const DelayMap& delays) -> std::optional<int64_t> {
                             auto outer = delays.find(target.url);
                             if (outer == delays.end()) return std::nullopt;
                             auto inner = outer->second.find(target.proxyName);
                             // An unknown URL, an unknown proxy and an entry without a value all
                             // give no value. computeProxyDelayState reports 0 in these cases.
                             return inner == outer->second.end() ? std::nullopt : inner->second;
                           });
        });

const state::Family<DelayArg, state::Provider<std::optional<DelayTestPhase>>, DelayArgHash>
    delayTestPhaseProvider =
        state::providerFamily<std::optional<DelayTestPhase>, DelayArg, DelayArgHash>(
            "delayTestPhaseProvider", kSelectionLifetime, [](state::Ref& ref, const DelayArg& arg) {
              const DelayTarget target = delayTargetOf(ref, arg);
              // PendingDelayTests stores keys just as they are passed in, so a phase is found only
              // if the test was registered under the same delayTestKey of resolved URL and proxy
              // name.
              const std::string key = delayTestKey(target.url, target.proxyName);
              return ref.watch(
                  pendingDelayTestsProvider,
                  [key](const DelayTestPhases& phases) -> std::optional<DelayTestPhase> {
                    auto it = phases.find(key);
                    // No value means that no job holds the key, so the test is neither queued nor
                    // running.
                    return it == phases.end() ? std::nullopt
                                              : std::optional<DelayTestPhase>(it->second);
                  });
            });

const state::Provider<ProxyState> proxyStateProvider(
    "proxyStateProvider", kSelectionLifetime, [](state::Ref& ref) {
      const bool suspended = ref.watch(suspendProvider);
      const bool running =
          ref.watch(runTimeProvider, [](const std::optional<int64_t>& t) { return t.has_value(); });
      const auto network = ref.watch(networkSettingProvider, [](const NetworkProps& n) {
        return SystemProxySelectorState{n.systemProxy, n.bypassDomain};
      });
      const int64_t port = ref.watch(
          patchClashConfigProvider, [](const PatchClashConfig& p) { return int64_t(p.mixedPort); });
      // The first field needs both a run time and no suspension: started but suspended gives
      // false, while the system proxy setting, bypass list and port are still reported unchanged.
      return ProxyState{running && !suspended, network.systemProxy, network.bypassDomain, port};
    });

// A change in any one field makes a new value. SortNum::add() taking the counter from 0 to 1 is
// enough, even when page and sort type stay the same.
const state::Provider<NeedUpdateGroupsState> needUpdateGroupsProvider(
    "needUpdateGroupsProvider", kSelectionLifetime, [](state::Ref& ref) {
      // Reduced to a yes or no, so moving between two other pages leaves the value equal, while
      // entering or leaving the proxies page changes it.
      const bool isProxies = ref.watch(currentPageLabelProvider) == PageLabel::proxies;
      const int64_t sortNum = ref.watch(sortNumProvider);
      const ProxiesSortType sortType = ref.watch(
          proxiesStyleSettingProvider, [](const ProxiesStyleProps& p) { return p.sortType; });
      return NeedUpdateGroupsState{isProxies, sortNum, sortType};
    });

}  // namespace tw
