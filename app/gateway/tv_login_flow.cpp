#include "gateway/tv_login_flow.h"

#include "gateway/gateway_exceptions.h"

#include <algorithm>

namespace tw::gateway {
namespace {

// Raised to 5 s below 1 s, lowered to 60 s above 60 s.
Seconds pollInterval(Seconds s) {
  if (s < Seconds(1)) return Seconds(5);
  return std::min(s, Seconds(60));
}

}  // namespace

async::Future<void> TvLoginFlow::run(std::function<bool(const TvLoginState&)> report) {
  for (int g = 0; g < steps_.grantLimit && !cancelled_; ++g) {
    if (!report(TvLoginRequesting{})) co_return;
    DeviceCodeGrant grant;
    std::exception_ptr startFailure;
    try {
      grant = co_await steps_.start();
    } catch (...) {
      startFailure = std::current_exception();
    }
    if (startFailure) {
      if (!cancelled_) report(TvLoginFailed{startFailure});
      co_return;
    }
    if (cancelled_) co_return;
    if (!report(TvLoginWaiting{grant})) co_return;
    const UtcTime deadline = steps_.clock() + grant.expiresIn;
    Seconds interval = grant.interval >= Seconds(1) ? grant.interval : Seconds(5);
    bool nextGrant = false;
    while (!cancelled_ && !nextGrant) {
      const auto left =
          std::max(std::chrono::duration_cast<Millis>(deadline - steps_.clock()), Millis(0));
      co_await steps_.delay(std::min<Millis>(interval, left));
      if (cancelled_) co_return;
      if (steps_.clock() >= deadline) break;
      DeviceCodePoll answer;
      std::exception_ptr failure;
      try {
        answer = co_await steps_.poll(grant.deviceCode);
      } catch (...) {
        failure = std::current_exception();
      }
      if (!failure) {
        if (const auto* pending = std::get_if<DeviceCodePending>(&answer)) {
          interval = pollInterval(pending->interval);
          continue;
        }
        if (!cancelled_) report(TvLoginApproved{});
        co_return;
      }
      std::optional<GatewayApiException> api;
      bool unreachable = false;
      try {
        std::rethrow_exception(failure);
      } catch (const GatewayUnreachableException&) {
        unreachable = true;
      } catch (const GatewayApiException& e) {
        api = e;
      } catch (...) {
      }
      if (unreachable) continue;
      if (!api) std::rethrow_exception(failure);
      switch (api->code()) {
        case GatewayErrorCode::codeExpired:
          nextGrant = true;
          break;
        case GatewayErrorCode::deviceKeyInUse: {
          std::exception_ptr rotateFailure;
          try {
            co_await steps_.rotate();
          } catch (...) {
            rotateFailure = std::current_exception();
          }
          if (rotateFailure) {
            if (!cancelled_) report(TvLoginFailed{rotateFailure});
            co_return;
          }
          nextGrant = true;
          break;
        }
        case GatewayErrorCode::rateLimited:
          if (api->reason() == "slow_down") {
            Seconds longest = interval;
            if (auto i = api->interval()) longest = std::max(longest, *i);
            if (auto r = api->retryAfter()) longest = std::max(longest, *r);
            interval = pollInterval(longest);
          } else {
            Seconds doubled = interval * 2;
            if (auto r = api->retryAfter(); r && *r > doubled) doubled = *r;
            interval = std::min(doubled, Seconds(60));
          }
          break;
        default:
          if (!cancelled_) report(TvLoginFailed{failure});
          co_return;
      }
    }
  }
  if (!cancelled_) report(TvLoginExpired{});
}

}  // namespace tw::gateway
