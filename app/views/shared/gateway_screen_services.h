// GatewayScreenServices: the gateway session's operations as the sign-in screens and the gate call
// them, so the screens can be tried against a stand-in session.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gateway/tv_login_flow.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw::views {

struct GatewayScreenServices {
  using Replace = std::optional<std::string>;
  std::function<async::Future<void>(std::string identifier, std::string password, Replace)> login;
  std::function<async::Future<void>(std::string code, Replace)> activate;
  std::function<async::Future<void>(std::optional<std::string> emailCode, std::string identifier,
                                    std::optional<std::string> inviteCode, std::string password,
                                    Replace)>
      registerAccount;
  std::function<async::Future<void>()> resume;
  // Seconds until another code may be asked for.
  std::function<async::Future<int>(std::string email)> sendSignupCode;
  std::function<async::Future<std::optional<std::string>>()> resumableAccount;
  std::function<std::shared_ptr<gateway::TvLoginFlow>()> tvLoginFlow;
  std::function<async::Future<void>()> afterSignIn;
  std::function<async::Future<void>(std::string code, Replace)> approveTv;
  // The bootstrap's "tv_device_code_login" flag; true while the client holds no bootstrap.
  std::function<bool()> tvCodeLoginFlag;
  // A television device (never on this desktop build).
  bool isTv = false;
};

// Whether this device is a television: the desktop System never is one; a test may say so.
extern const state::Provider<bool> gatewayIsTvProvider;

// Over the container's gateway session and client.
extern const state::Provider<std::shared_ptr<const GatewayScreenServices>>
    gatewayScreenServicesProvider;

}  // namespace tw::views
