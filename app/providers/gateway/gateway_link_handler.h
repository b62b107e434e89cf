// handleGatewayLink: what an incoming activation or device-login link does to the session, and the
// approval of a TV's device-code login from this signed-in device.
#pragma once

#include <functional>
#include <string>

#include "gateway/login_code.h"
#include "platform/async/future.h"
#include "platform/state/container.h"

namespace tw {

// The root's dialogs and notices the handling speaks through.
struct GatewayLinkUi {
  std::function<void(const std::string& text)> showInfo;
  std::function<void(const std::string& title, const std::string& text)> showAlert;
  // Cancel or Confirm; true for Confirm.
  std::function<async::Future<bool>(const std::string& title, const std::string& text)> confirm;
};

// An activation code goes to the sign-in view (not when signed in: a notice says so); a
// device-login code asks for confirmation, then approves that TV (through the gate's route when
// one is set).
async::Future<void> handleGatewayLink(state::Container& container, const gateway::GatewayLink& link,
                                      GatewayLinkUi ui);
async::Future<void> approveTvWithCode(state::Container& container, std::string code,
                                      GatewayLinkUi ui);

}  // namespace tw
