// TvLoginFlow: the device-code sign-in of a TV, as a sequence of states a sign-in view shows.
#pragma once

#include "gateway/gateway_session_records.h"

#include "platform/async/future.h"

#include <exception>
#include <functional>
#include <variant>

namespace tw::gateway {

struct TvLoginRequesting {};
struct TvLoginWaiting {
  DeviceCodeGrant grant;
};
struct TvLoginApproved {};
struct TvLoginExpired {};
struct TvLoginFailed {
  std::exception_ptr error;
};
using TvLoginState =
    std::variant<TvLoginRequesting, TvLoginWaiting, TvLoginApproved, TvLoginExpired, TvLoginFailed>;

class TvLoginFlow {
 public:
  struct Steps {
    std::function<async::Future<DeviceCodeGrant>()> start;
    std::function<async::Future<DeviceCodePoll>(const std::string&)> poll;
    std::function<async::Future<void>()> rotate;
    std::function<UtcTime()> clock;
    std::function<async::Future<void>(Millis)> delay;
    int grantLimit = 3;
  };

  explicit TvLoginFlow(Steps steps) : steps_(std::move(steps)) {}

  // Emits states until Approved, Expired or Failed, or until cancelled; `report` returning false
  // stops the flow (the listener left). A failure other than a gateway answer fails the future.
  async::Future<void> run(std::function<bool(const TvLoginState&)> report);
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }

 private:
  Steps steps_;
  bool cancelled_ = false;
};

}  // namespace tw::gateway
