// The sign-in screens' test bench: a gateway session held in the container, a scripted gateway
// behind the screens' services, the toasts and alerts they show, all on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gateway/gateway_exceptions.h"
#include "gateway/tv_login_flow.h"
#include "l10n/app_localizations.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "support/recording_dialogs.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "views/shared/gateway_screen_services.h"

namespace tw::views::test {

// Records what the sign-in screens ask for and gives them chosen answers, with no network and no
// real clock. GateBench puts a session value and the services of ScriptedGateway into a container
// on a virtual scheduler, and swaps the global messenger for one that keeps notices and alerts
// apart and drops update failures. ScriptedFlow plays the device-code login in the same way, with
// grants and polls counted. Services and steps capture their script by address, so the script must
// outlive whatever holds them.
struct Shown : UserMessenger {
  std::vector<std::string> notices;
  std::vector<std::string> alerts;
  void showErrorNotifier(const std::string& text) override { notices.push_back(text); }
  void showNotifier(const std::string& text) override { notices.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { alerts.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

// The status is 400 for every code, so tests built on this tell errors apart by code, raw name and
// body, not by status.
inline std::exception_ptr apiError(gateway::GatewayErrorCode code, const std::string& raw,
                                   gateway::Json body = gateway::Json::object(),
                                   std::string message = "") {
  return std::make_exception_ptr(gateway::GatewayApiException(400, code, raw, std::move(message),
                                                              std::move(body), std::nullopt));
}

// Category and platform are fixed, so even a device named "Mac" is listed as an iOS phone; only id
// and model vary.
inline gateway::Json device(const std::string& id, const std::string& model) {
  return {{"id", id}, {"category", "phone"}, {"platform", "ios"}, {"model", model}};
}

// The body carries the devices that the picker lists; by default there are none.
inline std::exception_ptr slotFull(gateway::Json devices = gateway::Json::array()) {
  return apiError(gateway::GatewayErrorCode::slotFull, "SLOT_FULL",
                  {{"devices", std::move(devices)}, {"category", "phone"}}, "没有空余的手机名额");
}

inline std::exception_ptr unreachable() {
  return std::make_exception_ptr(gateway::GatewayUnreachableException({}));
}

// Every call is written down as one line; the next answer of a call is the next queued failure
// (or success), or a held promise when `hold` is set.
class ScriptedGateway {
 public:
  std::vector<std::string> calls;
  // Account calls and the signup code draw on this one queue, in the order they are made; resume
  // does not. With a single failure queued the first call fails and a second one succeeds, which
  // is how a retry is played.
  std::deque<std::exception_ptr> failures;  // popped per binding call; null means success
  // Only the latest held promise is kept; a further call while hold is set replaces it.
  std::optional<async::Promise<void>> held;
  bool hold = false;
  int resendAfter = 60;
  // A failed resume clears this, so the account is no longer offered afterwards.
  std::optional<std::string> resumable;
  std::exception_ptr resumeFailure;
  // Must be set before a screen asks for the TV login, since calling an empty function throws.
  std::function<std::shared_ptr<gateway::TvLoginFlow>()> tvFlow;
  bool tvFlag = true;
  // Copied when services() is called, so it has to be set before that; tvFlag is read anew on each
  // call.
  bool isTv = false;
  int afterSignIns = 0;

  std::shared_ptr<const GatewayScreenServices> services() {
    auto s = std::make_shared<GatewayScreenServices>();
    s->login = [this](std::string id, std::string pw, GatewayScreenServices::Replace r) {
      // A plain login is written "login demo pw", and one that replaces a device "login demo pw
      // replace=d-2".
      return answer("login " + id + " " + pw + replaceText(r));
    };
    s->activate = [this](std::string code, GatewayScreenServices::Replace r) {
      return answer("activate " + code + replaceText(r));
    };
    s->registerAccount = [this](std::optional<std::string> code, std::string id,
                                std::optional<std::string> invite, std::string pw,
                                GatewayScreenServices::Replace r) {
      // A missing code or invitation is written as a dash, so the words of the line keep their
      // positions.
      return answer("register " + code.value_or("-") + " " + id + " " + invite.value_or("-") + " " +
                    pw + replaceText(r));
    };
    s->resume = [this] {
      calls.push_back("resume");
      // The failure stays set, so each further resume fails too until the test clears it.
      if (resumeFailure) {
        resumable.reset();
        return async::makeFailedFuture<void>(resumeFailure);
      }
      return async::makeReadyFuture();
    };
    s->sendSignupCode = [this](std::string email) {
      calls.push_back("code " + email);
      if (!failures.empty()) {
        auto f = failures.front();
        failures.pop_front();
        // A queued null falls through to the normal answer, the seconds until the code may be sent
        // again.
        if (f) return async::makeFailedFuture<int>(f);
      }
      return async::makeReadyFuture(resendAfter);
    };
    s->resumableAccount = [this] { return async::makeReadyFuture(resumable); };
    s->tvLoginFlow = [this] { return tvFlow(); };
    s->afterSignIn = [this] {
      ++afterSignIns;
      return async::makeReadyFuture();
    };
    s->approveTv = [this](std::string code, GatewayScreenServices::Replace r) {
      return answer("approve " + code + replaceText(r));
    };
    s->tvCodeLoginFlag = [this] { return tvFlag; };
    s->isTv = isTv;
    return s;
  }

 private:
  static std::string replaceText(const GatewayScreenServices::Replace& r) {
    return r ? " replace=" + *r : "";
  }
  async::Future<void> answer(std::string call) {
    calls.push_back(std::move(call));
    // The call is already written down by now, but nothing is taken from the queue: a held call
    // ends as the test settles its promise.
    if (hold) {
      held.emplace();
      return held->future();
    }
    if (failures.empty()) return async::makeReadyFuture();
    auto f = failures.front();
    failures.pop_front();
    return f ? async::makeFailedFuture<void>(f) : async::makeReadyFuture();
  }
};

// A device-code flow over scripted steps: each grant lives `lifetime`, polls answer pending
// until `approveAfter` polls have been made.
struct ScriptedFlow {
  explicit ScriptedFlow(async::VirtualScheduler& s) : scheduler(s) {}
  async::VirtualScheduler& scheduler;
  int grants = 0;
  int polls = 0;
  // Left empty, the flow stays pending for good. With 2, the first poll answers pending and the
  // second approves, as the count goes up before it is compared; it runs on across grants.
  std::optional<int> approveAfter;
  std::exception_ptr startFailure;
  bool withLink = true;

  std::shared_ptr<gateway::TvLoginFlow> make() {
    gateway::TvLoginFlow::Steps steps;
    steps.start = [this] {
      // Counted before the failure check, so failed starts are included.
      ++grants;
      if (startFailure) return async::makeFailedFuture<gateway::DeviceCodeGrant>(startFailure);
      gateway::DeviceCodeGrant g;
      g.deviceCode = "dev-" + std::to_string(grants);
      // Each grant has its own code: the first is ABCD2342, the second ABCD2343. They keep eight
      // characters up to the eighth grant.
      g.userCode = "ABCD234" + std::to_string(grants + 1);
      g.verificationUri = withLink ? "https://gw.test/tv?c=" + g.userCode
                                   : "tarnwick://device-login?code=" + g.userCode;
      // Thirty seconds with a poll every five leave room for about six polls before a new grant is
      // due.
      g.expiresIn = gateway::Seconds(30);
      g.interval = gateway::Seconds(5);
      // Answered on a later turn, as the network does.
      async::Promise<gateway::DeviceCodeGrant> answer;
      // The posted copy of the promise settles the future returned below, so the caller sees a
      // pending answer first.
      scheduler.post([answer, g] { answer.setValue(g); });
      return answer.future();
    };
    steps.poll = [this](const std::string&) -> async::Future<gateway::DeviceCodePoll> {
      ++polls;
      if (approveAfter && polls >= *approveAfter)
        return async::makeReadyFuture(gateway::DeviceCodePoll(gateway::DeviceCodeApproved{}));
      return async::makeReadyFuture(gateway::DeviceCodePoll(gateway::DeviceCodePending{}));
    };
    steps.rotate = [] { return async::makeReadyFuture(); };
    // Expiry is measured on the scheduler's clock, so a grant runs out as the test moves virtual
    // time and not while it merely waits.
    steps.clock = [this] {
      return gateway::UtcTime(std::chrono::duration_cast<std::chrono::microseconds>(
          scheduler.now().time_since_epoch()));
    };
    // The wait between polls is a timer on the same scheduler, so delay and clock cannot drift
    // apart.
    steps.delay = [this](gateway::Millis d) {
      async::Promise<void> p;
      scheduler.timer(d, [p] { p.setValue(); });
      return p.future();
    };
    return std::make_shared<gateway::TvLoginFlow>(std::move(steps));
  }
};

// Ready but not signed in is what brings up the sign-in screen; without ready the gate would stay
// on its loading page.
inline GatewaySessionState signedOutState(
    gateway::SignOutReason reason = gateway::SignOutReason::none) {
  GatewaySessionState s;
  s.ready = true;
  s.reason = reason;
  return s;
}

// A test sets up the script first and then calls start, which takes the services from it. The
// globals it replaces are saved on construction and put back at the end.
class GateBench : public ::testing::Test {
 protected:
  GateBench() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    previousMessenger_ = globalState().messenger;
    previousContainer_ = globalState().container;
    globalState().messenger = &shown;
  }
  ~GateBench() override {
    // The container goes first, while the global messenger still points at shown, so anything
    // reported during its teardown has a live receiver.
    container.reset();
    globalState().messenger = previousMessenger_;
    globalState().container = previousContainer_;
  }

  // The container over the scripted gateway, with the session's first value.
  void start(GatewaySessionState session = signedOutState()) {
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{
            gatewaySessionProvider.overrideWithValue(std::move(session)),
            gatewayScreenServicesProvider.overrideWithValue(gateway.services()),
            tw::test::RecordingDialogs::in(dialogs)},
        scheduler);
    // Code that reaches for the global container must find this one; it is set only once the
    // container is fully built.
    globalState().container = container.get();
  }
  // The session's new value is followed by all work it sets off, so a test can check the result on
  // its next line.
  void publish(const GatewaySessionState& s) {
    container->notifier(gatewaySessionProvider).setValue(s);
    settle();
  }
  void settle() { scheduler.runUntilIdle(); }

  async::VirtualScheduler scheduler;
  ScriptedGateway gateway;
  Shown shown;
  std::shared_ptr<tw::test::RecordingDialogs> dialogs = tw::test::RecordingDialogs::make();
  // Declared after the scheduler, the gateway and the messenger it uses, so it is destroyed before
  // them in any case.
  std::unique_ptr<state::Container> container;

 private:
  UserMessenger* previousMessenger_ = nullptr;
  state::Container* previousContainer_ = nullptr;
};

}  // namespace tw::views::test
