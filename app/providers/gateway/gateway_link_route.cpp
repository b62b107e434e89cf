/*
 * Keeps one replaceable approval callback, shared through a provider that lives as long as its
 * container; setting it hands out the token needed to clear it.
 */
#include "providers/gateway/gateway_link_route.h"

namespace tw {

std::uint64_t GatewayLinkRoutes::setTvApproval(TvApproval approve) {
  approve_ = std::move(approve);
  // The first token is 1, and setting a second route makes it 2, after which clearing with 1 does
  // nothing.
  return ++token_;
}

void GatewayLinkRoutes::clearTvApproval(std::uint64_t token) {
  if (token == token_) approve_ = nullptr;
}

const state::Provider<std::shared_ptr<GatewayLinkRoutes>> gatewayLinkRoutesProvider(
    "gatewayLinkRoutesProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::make_shared<GatewayLinkRoutes>(); });

}  // namespace tw
