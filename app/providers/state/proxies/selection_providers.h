// Derived group, selection and delay state: the groups of the mode, the selections, the proxy
// really in use, delays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "enum/enum.h"
#include "models/app/delay_state.h"
#include "models/app/view_states.h"
#include "platform/state/family.h"
#include "platform/state/provider.h"
#include "providers/state/proxies/real_selection.h"

namespace tw {

// A test URL argument that may be none; prints as the URL or "null".
struct TestUrlArg {
  std::optional<std::string> value;
  TestUrlArg(std::optional<std::string> v = std::nullopt)
      : value(std::move(v)) {}                          // NOLINT(google-explicit-constructor)
  TestUrlArg(const char* v) : value(std::string(v)) {}  // NOLINT(google-explicit-constructor)
  bool operator==(const TestUrlArg&) const = default;
};
std::string keyText(const TestUrlArg& a);
struct TestUrlArgHash {
  size_t operator()(const TestUrlArg& a) const {
    return std::hash<std::optional<std::string>>()(a.value);
  }
};

// One proxy (or group) under one test URL (none: the default one).
struct DelayArg {
  std::string proxyName;
  std::optional<std::string> testUrl;
  bool operator==(const DelayArg&) const = default;
};
std::string keyText(const DelayArg& a);
struct DelayArgHash {
  size_t operator()(const DelayArg& a) const;
};

// The trigger of a group reload: its change asks the proxies action for one.
struct NeedUpdateGroupsState {
  bool isProxies = false;
  int64_t sortNum = 0;
  ProxiesSortType sortType = ProxiesSortType::none;
  bool operator==(const NeedUpdateGroupsState&) const = default;
};

// Groups of the mode (rule: not hidden; global: all; direct: none), stripped of their selection,
// so a changed selection does not change this value.
GroupsState groupsStateForMode(Mode mode, const std::vector<Group>& groups);

// All released when unwatched; each watches only the fields it uses.
extern const state::Provider<GroupsState> currentGroupsStateProvider;
extern const state::Provider<SelectedMap> selectedMapProvider;
// The selection map's entry of a group.
extern const state::Family<std::string, state::Provider<std::optional<std::string>>>
    proxyNameProvider;
// The member a group uses given the selection; none when there is no such group.
extern const state::Family<std::string, state::Provider<std::optional<std::string>>>
    selectedProxyNameProvider;
extern const state::Family<std::string, state::Provider<SelectedProxyState>>
    realSelectedProxyStateProvider;
// The URL trimmed when not blank, else the patch's test URL trimmed, else "".
extern const state::Family<TestUrlArg, state::Provider<std::string>, TestUrlArgHash>
    realTestUrlProvider;
extern const state::Family<DelayArg, state::Provider<std::optional<int64_t>>, DelayArgHash>
    delayProvider;
extern const state::Family<DelayArg, state::Provider<std::optional<DelayTestPhase>>, DelayArgHash>
    delayTestPhaseProvider;
extern const state::Provider<ProxyState> proxyStateProvider;
extern const state::Provider<NeedUpdateGroupsState> needUpdateGroupsProvider;

}  // namespace tw
