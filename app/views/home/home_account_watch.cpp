/*
 * Caches session, usage and card for the subclasses and calls their recompute after a change to
 * one of them. The first values arrive one after another, so an early recompute can still see
 * defaults for the later ones.
 */
#include "views/home/home_account_watch.h"

#include "providers/gateway/gateway_data_holders.h"
#include "providers/setup/profile_lookups.h"
#include "views/shared/home_actions.h"
#include "views/shared/home_block.h"

namespace tw::home {

HomeAccountWatch::HomeAccountWatch(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  // Bound before the account's watches, which recompute with these.
  whenBound([this](state::Container& bound) {
    // Read at binding and not watched, so a later change of the provider does not arrive here.
    actions_ = bound.read(homeActionsProvider);
    isTv_ = actions_.isTv;
  });
}

void HomeAccountWatch::watchAccount() {
  watch(gatewaySessionProvider, [this](const GatewaySessionState& s) {
    session_ = s;
    recompute();
  });
  select(
      currentProfileProvider, [](const std::optional<Profile>& p) { return gatewayInfoOf(p); },
      [this](const std::optional<SubscriptionInfo>& u) {
        usage_ = u;
        recompute();
      });
  watch(gatewayAccountCardProvider,
        [this](const state::AsyncValue<std::optional<gateway::AccountCard>>& v) {
          const auto* value = v.valueOrNull();
          // Two cases collapse into none: no value yet, and a loaded answer that holds no card.
          card_ = value ? *value : std::nullopt;
          recompute();
        });
}

}  // namespace tw::home

#include "moc_home_account_watch.cpp"
