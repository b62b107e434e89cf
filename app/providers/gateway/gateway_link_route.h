// GatewayLinkRoutes: where a device-login link's approval goes when a screen above the state layer
// offers a fuller one (the gate's, with the device picker for a full account).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/future.h"
#include "platform/state/provider.h"
#include "providers/gateway/gateway_link_handler.h"

namespace tw {

class GatewayLinkRoutes {
 public:
  // Approves the TV with that normalised code; `ui` is the root's dialogs and notices.
  using TvApproval = std::function<async::Future<void>(std::string code, GatewayLinkUi ui)>;

  // The newest route wins; the token clears only the route it was given for, so a gate that goes
  // after a newer one came leaves the newer one in place.
  std::uint64_t setTvApproval(TvApproval approve);
  void clearTvApproval(std::uint64_t token);
  // Null when no screen offers one.
  const TvApproval* tvApproval() const { return approve_ ? &approve_ : nullptr; }

 private:
  TvApproval approve_;
  std::uint64_t token_ = 0;
};

extern const state::Provider<std::shared_ptr<GatewayLinkRoutes>> gatewayLinkRoutesProvider;

}  // namespace tw
