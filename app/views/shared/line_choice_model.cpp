/*
 * Copies each watched input into its member and then calls the subclass's recompute(), which
 * therefore reads the stored values through the accessors.
 */
#include "views/shared/line_choice_model.h"

#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/proxies/selection_providers.h"

namespace tw::lines {

void LineChoiceModel::watchLineChoice() {
  watch(groupsProvider, [this](const std::vector<Group>& g) {
    groups_ = g;
    recompute();
  });
  watch(selectedMapProvider, [this](const SelectedMap& s) {
    selections_ = s;
    recompute();
  });
  // Narrows the profile to its MATCH target; no profile gives none.
  select(
      currentProfileProvider,
      [](const std::optional<Profile>& p) { return p ? p->matchTarget : std::nullopt; },
      [this](const std::optional<std::string>& t) {
        matchTarget_ = t;
        recompute();
      });
  watch(gatewayLinesProvider, [this](const state::AsyncValue<std::optional<gateway::LineList>>& v) {
    const auto* value = v.valueOrNull();
    // An async value that holds nothing clears the stored list.
    lines_ = value ? *value : std::nullopt;
    recompute();
  });
  // The locale itself is not stored; its change just rebuilds the labels.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { recompute(); });
}

}  // namespace tw::lines

#include "moc_line_choice_model.cpp"
