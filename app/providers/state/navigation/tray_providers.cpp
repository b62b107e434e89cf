/*
 * Gathers settings, run state, groups and delays into the values the tray is drawn from, and
 * answers which hot keys are usable. Menu state, delays and title are separate providers, so a new
 * traffic sample or test result does not rebuild the whole menu state. Most inputs are watched
 * through selectors that pick out just the needed fields. Delays are resolved through nested
 * groups by computeProxyDelayState, while group lists come from currentGroupsStateProvider already
 * stripped of their selections.
 */
#include "providers/state/navigation/tray_providers.h"

#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/setup/core_inputs.h"
#include "providers/state/proxies/delay_holders.h"
#include "providers/state/proxies/selection_providers.h"

namespace tw {

namespace {
constexpr auto kTrayLifetime = state::Lifetime::autoDispose;

bool hasRealModifier(const HotKeyAction& binding) {
  // Caps lock and fn alone make no usable global shortcut.
  for (KeyboardModifier m : {KeyboardModifier::control, KeyboardModifier::alt,
                             KeyboardModifier::shift, KeyboardModifier::meta}) {
    if (binding.modifiers.contains(m)) return true;
  }
  return false;
}

// The fields of the patch config that the tray uses, read in a single watch. Equality covers all
// three, so a change elsewhere in the config leaves the selected value equal.
struct PatchTriple {
  int64_t port = 0;
  Mode mode = Mode::rule;
  bool tunEnable = false;
  bool operator==(const PatchTriple&) const = default;
};
struct TraySettings {
  bool autoLaunch = false;
  bool monochromeTrayIcon = false;
  bool showTrayTitle = false;
  bool operator==(const TraySettings&) const = default;
};

// Resolves each member of each shown group to its real proxy and looks up the delay stored for it.
// With A holding P1 (120), P2 (-1) and P3 (no result), the outcome is A: {P1: 120, P2: -1}.
TrayDelays trayDelaysOf(const DelayMap& delays, const GroupsState& shown,
                        const std::vector<Group>& groups, const SelectedMap& selected,
                        const std::string& patchTestUrl) {
  TrayDelays out;
  // Built from the full list and not from `shown`, which has lost its selections and, in rule
  // mode, its hidden groups; a member may lead through either. Building it once also spares a new
  // index for each member.
  const GroupIndex index(groups);
  for (const auto& g : shown.value) {
    // Serves as the fallback for the members: a plain proxy is looked up under this URL, while a
    // member that is itself a group with a selection uses its own test URL if that is not blank.
    const std::string url = nonBlankOr(g.testUrl, patchTestUrl);
    std::map<std::string, int64_t> members;
    for (const auto& m : g.all) {
      // Negative values mark failed tests and are shown too.
      const int64_t delay = computeProxyDelayState(delays, index, m.name, selected, url).delay;
      // Zero stands for a missing entry as well as for an entry without a value.
      if (delay != 0) members[m.name] = delay;
    }
    if (!members.empty()) out[g.name] = std::move(members);
  }
  return out;
}
}  // namespace

std::string keyText(HotAction action) {
  return "HotAction." + std::string(Enum<HotAction>::name(action));
}

TrayHotKeys trayHotKeysOf(const std::vector<HotKeyAction>& bindings,
                          const std::map<HotAction, std::string>& failures) {
  TrayHotKeys out;
  for (const auto& b : bindings) {
    if (!b.key) continue;
    // Failures are recorded per action, so one failure drops all bindings of that action. A
    // binding skipped here does not remove an earlier usable one of the same action.
    if (!hasRealModifier(b) || failures.contains(b.action)) continue;
    out[b.action] = b;
  }
  return out;
}

const state::Provider<TrayHotKeys> trayHotKeysProvider(
    "trayHotKeysProvider", kTrayLifetime, [](state::Ref& ref) {
      const auto& failures = ref.watch(hotKeyFailuresProvider);
      return trayHotKeysOf(ref.watch(hotKeyActionsProvider), failures);
    });

const state::Provider<TrayState> trayStateProvider(
    "trayStateProvider", kTrayLifetime, [](state::Ref& ref) {
      TrayState s;
      // Started means that a run time exists, whatever its value; a run time of 0 counts as
      // started.
      s.isStart =
          ref.watch(runTimeProvider, [](const std::optional<int64_t>& t) { return t.has_value(); });
      s.systemProxy =
          ref.watch(networkSettingProvider, [](const NetworkProps& n) { return n.systemProxy; });
      const PatchTriple patch = ref.watch(patchClashConfigProvider, [](const PatchClashConfig& p) {
        return PatchTriple{p.mixedPort, p.mode, p.tun.enable};
      });
      s.port = patch.port;
      s.mode = patch.mode;
      s.tunEnable = patch.tunEnable;
      const TraySettings settings = ref.watch(appSettingProvider, [](const AppSettingProps& a) {
        return TraySettings{a.autoLaunch, a.monochromeTrayIcon, a.showTrayTitle};
      });
      s.autoLaunch = settings.autoLaunch;
      s.monochromeTrayIcon = settings.monochromeTrayIcon;
      s.showTrayTitle = settings.showTrayTitle;
      // These groups carry no selection, which is why the selection map travels beside them in the
      // same state.
      s.groups = ref.watch(currentGroupsStateProvider).value;
      s.selectedMap = ref.watch(selectedMapProvider);
      s.safeMode = ref.watch(safeModeProvider);
      // Reads s.isStart, so it has to stay below the assignment of that field.
      s.suspended = TrayState::suspendedWhile(s.isStart, ref.watch(suspendProvider));
      s.hotKeys = ref.watch(trayHotKeysProvider);
      return s;
    });

const state::Provider<TrayDelays> trayDelaysProvider(
    "trayDelaysProvider", kTrayLifetime, [](state::Ref& ref) {
      const auto& delays = ref.watch(delayDataSourceProvider);
      // Without results nothing else is watched: group changes cost nothing then.
      if (delays.empty()) return TrayDelays{};
      // These watches are first made by the rebuild that follows the arrival of delay results,
      // since the delay map is watched in either case.
      const auto& shown = ref.watch(currentGroupsStateProvider);
      const auto& groups = ref.watch(groupsProvider);
      const auto& selected = ref.watch(selectedMapProvider);
      const std::string testUrl =
          ref.watch(patchClashConfigProvider, [](const PatchClashConfig& p) { return p.testUrl; });
      return trayDelaysOf(delays, shown, groups, selected, testUrl);
    });

const state::Provider<TrayTitleState> trayTitleStateProvider(
    "trayTitleStateProvider", kTrayLifetime, [](state::Ref& ref) {
      // Selects just the newest sample. The empty check must come first because back() needs an
      // element; a default Traffic stands in until there is one.
      const Traffic last = ref.watch(trafficsProvider, [](const FixedList<Traffic>& l) {
        return l.empty() ? Traffic{} : l.back();
      });
      const bool show =
          ref.watch(appSettingProvider, [](const AppSettingProps& a) { return a.showTrayTitle; });
      return TrayTitleState{last, show};
    });

const state::Family<HotAction, state::Provider<HotKeyAction>> getHotKeyActionProvider =
    state::providerFamily<HotKeyAction, HotAction>(
        "getHotKeyActionProvider", kTrayLifetime, [](state::Ref& ref, const HotAction& action) {
          return ref.watch(hotKeyActionsProvider,
                           [action](const std::vector<HotKeyAction>& bindings) {
                             for (const auto& b : bindings) {
                               if (b.action == action) return b;
                             }
                             // The action is filled in even without a binding, so the caller can
                             // tell which action the empty value belongs to.
                             HotKeyAction unbound;
                             unbound.action = action;
                             return unbound;
                           });
        });

}  // namespace tw
