// The sign-up form's local checks and resend countdown, and the device-code panel's states over a
// scripted flow on virtual time.
#include <QSignalSpy>

#include "gate_fixture.h"
#include "views/signin/gateway_sign_in_model.h"
#include "views/signin/sign_up_form_model.h"
#include "views/signin/tv_login_panel_model.h"

namespace tw::views::test {
namespace {

using namespace std::chrono_literals;

// One filled-in form with the calls and notices it must lead to. When both lists are empty, the
// form is refused without a notice.
struct SignUpCase {
  const char* what;
  bool phone;
  QString identifier, code, password, invite;
  std::vector<std::string> calls;
  std::vector<std::string> notices;
};

using SignUp = GateBench;

// Identifier, code and invite are trimmed, the password is not: " 234567 " counts as eight
// characters with its spaces and passes, while "1234567" is one short. In the recorded call a dash
// stands for a field that is not sent, so by phone the typed 999 is dropped.
TEST_F(SignUp, SubmittingChecksLocallyBeforeAnythingIsSent) {
  const std::vector<SignUpCase> cases = {
      {"empty identifier", false, " ", "123456", "12345678", "", {}, {}},
      {"empty password", false, "a@b.c", "123456", "", "", {}, {}},
      {"seven characters",
       false,
       "a@b.c",
       "123456",
       "1234567",
       "",
       {},
       {"Use 8 to 64 characters, not all the same."}},
      {"no code by e-mail",
       false,
       "a@b.c",
       " ",
       "12345678",
       "",
       {},
       {"Enter the 6-digit code from the e-mail."}},
      {"eight characters",
       false,
       " a@b.c ",
       " 123456 ",
       " 234567 ",
       " FRND2345 ",
       {"register 123456 a@b.c FRND2345  234567 "},
       {}},
      {"phone sends no code",
       true,
       "13800000000",
       "999",
       "12345678",
       "",
       {"register - 13800000000 - 12345678"},
       {}},
  };
  for (const SignUpCase& c : cases) {
    start();
    gateway.calls.clear();
    shown.notices.clear();
    GatewaySignInModel signIn(container.get());
    // The form is handed the address of signIn, so it is declared after it and destroyed before
    // it.
    SignUpFormModel form;
    form.setSignIn(&signIn);
    // The mode comes first because switching clears the identifier; done later, it would wipe the
    // number just entered.
    if (c.phone) form.toggleMode();
    // The fields are set by property name, which the compiler cannot check. Qt would turn a
    // misspelt name into a new dynamic property and leave the form's own field empty.
    form.setProperty("identifier", c.identifier);
    form.setProperty("code", c.code);
    form.setProperty("password", c.password);
    form.setProperty("invite", c.invite);
    form.submit();
    settle();
    EXPECT_EQ(gateway.calls, c.calls) << c.what;
    EXPECT_EQ(shown.notices, c.notices) << c.what;
  }
}

TEST_F(SignUp, SwitchingModeClearsOnlyTheIdentifierAndFollowsTheScreensBusyFlag) {
  start();
  GatewaySignInModel signIn(container.get());
  SignUpFormModel form;
  form.setSignIn(&signIn);
  form.setProperty("identifier", "a@b.c");
  form.setProperty("password", "12345678");
  form.toggleMode();
  EXPECT_TRUE(form.usePhone());
  EXPECT_EQ(form.property("identifier").toString(), "");
  EXPECT_EQ(form.property("password").toString(), "12345678");
  form.toggleMode();
  EXPECT_FALSE(form.usePhone());

  form.setEnabled(false);  // the screen is busy
  EXPECT_FALSE(form.canSend());
  // The call goes straight to the model, so the model itself has to refuse the switch and cannot
  // count on a disabled button.
  form.toggleMode();
  EXPECT_FALSE(form.usePhone()) << "the mode button is disabled too";
}

TEST_F(SignUp, TheCodeIsAskedForOnlyWithAnAtSignAndThenCountsDown) {
  start();
  GatewaySignInModel signIn(container.get());
  SignUpFormModel form;
  form.setSignIn(&signIn);
  // The form starts in e-mail mode, where a number without an at sign is turned down locally with
  // a notice and no call.
  form.setProperty("identifier", "13800000000");
  form.send();
  settle();
  EXPECT_TRUE(gateway.calls.empty());
  EXPECT_EQ(shown.notices, (std::vector<std::string>{"That e-mail address doesn’t look right."}));

  shown.notices.clear();
  form.setProperty("identifier", " me@example.org ");
  form.send();
  settle();
  EXPECT_EQ(gateway.calls, (std::vector<std::string>{"code me@example.org"}));
  EXPECT_EQ(shown.notices,
            (std::vector<std::string>{"Code sent. Check your e-mail (and the spam folder)."}));
  EXPECT_EQ(form.countdown(), 60);
  EXPECT_FALSE(form.canSend());
  // Time here is the scheduler's own, so the minute passes without real waiting: 60 falls to 59
  // after 1 s, to 1 after 58 s more, and to 0 with the last second.
  scheduler.advance(1s);
  EXPECT_EQ(form.countdown(), 59);
  scheduler.advance(58s);
  EXPECT_EQ(form.countdown(), 1);
  scheduler.advance(1s);
  EXPECT_EQ(form.countdown(), 0);
  EXPECT_TRUE(form.canSend()) << "60 s after the answer";
  // At zero the timer must be gone, not ticking on unseen.
  EXPECT_EQ(scheduler.pendingTimers(), 0u);

  // A refused request: the alert, and the button usable again at once.
  gateway.failures = {apiError(gateway::GatewayErrorCode::signupRefused, "SIGNUP_REFUSED",
                               {{"reason", "too_soon"}})};
  form.send();
  settle();
  // The wording follows the reason in the error's details, here too_soon. The countdown starts
  // only after an accepted request, so it stays at 0.
  EXPECT_EQ(shown.alerts,
            (std::vector<std::string>{"A code was just sent. Try again in a minute."}));
  EXPECT_EQ(form.countdown(), 0);
  EXPECT_TRUE(form.canSend());
}

TEST_F(SignUp, LeavingTheFormStopsTheCountdown) {
  start();
  GatewaySignInModel signIn(container.get());
  // Held by pointer so that the form can be destroyed in the middle of its countdown while the
  // scheduler lives on.
  auto form = std::make_unique<SignUpFormModel>();
  form->setSignIn(&signIn);
  form->setProperty("identifier", "me@example.org");
  form->send();
  settle();
  // Shows that a timer was running, so the 0 after the reset can only come from destroying the
  // form.
  ASSERT_EQ(scheduler.pendingTimers(), 1u);
  form.reset();
  EXPECT_EQ(scheduler.pendingTimers(), 0u);
  scheduler.advance(5s);  // nothing left to tick
}

using TvPanel = GateBench;

TEST_F(TvPanel, ShowsTheCodeWhileWaitingAndFinishesTheSignInOnApproval) {
  ScriptedFlow flow(scheduler);
  flow.approveAfter = 3;
  // Each flow the panel asks for is made from the same script, so its counters add up over all of
  // them. It is set before start(), ahead of the panel that asks for a flow on its own.
  gateway.tvFlow = [&] { return flow.make(); };
  start();
  TvLoginPanelModel panel(container.get());
  EXPECT_EQ(panel.phase(), "requesting") << "the ring first";
  settle();
  EXPECT_EQ(panel.phase(), "waiting");
  // The code is shown in two groups of four, while the link carries it without the dash.
  EXPECT_EQ(panel.userCode(), "ABCD-2342");
  EXPECT_EQ(panel.link(), "https://gw.test/tv?c=ABCD2342");
  scheduler.advance(20s);
  EXPECT_EQ(panel.phase(), "approved");
  EXPECT_EQ(gateway.afterSignIns, 1) << "the session publishes the sign-in";
}

TEST_F(TvPanel, RunningOutOfCodesOffersANewOneWhichStartsAFreshFlow) {
  ScriptedFlow flow(scheduler);
  flow.withLink = false;
  gateway.tvFlow = [&] { return flow.make(); };
  start();
  TvLoginPanelModel panel(container.get());
  settle();
  // When the service gives no link, the panel has one built from the code under the app's own
  // scheme.
  EXPECT_EQ(panel.link(), "tarnwick://device-login?code=ABCD2342");
  // Long enough for three codes to run out. The panel gets the second and third by itself, and
  // only after the third does it stop and offer a retry.
  scheduler.advance(100s);
  EXPECT_EQ(flow.grants, 3);
  EXPECT_EQ(panel.phase(), "expired");
  EXPECT_EQ(panel.retryText(), "The code has expired.");
  // Takes effect at once: the phase is back to requesting before anything has settled. The three
  // earlier codes are spent, so the one shown next is the fourth.
  panel.start();
  EXPECT_EQ(panel.phase(), "requesting");
  settle();
  EXPECT_EQ(panel.phase(), "waiting");
  EXPECT_EQ(panel.userCode(), "ABCD-2345") << "a different code";
}

TEST_F(TvPanel, AnUnreachableServiceShowsWhyAndLeavingStopsThePolling) {
  ScriptedFlow flow(scheduler);
  flow.startFailure = unreachable();
  gateway.tvFlow = [&] { return flow.make(); };
  start();
  {
    TvLoginPanelModel panel(container.get());
    settle();
    EXPECT_EQ(panel.phase(), "failed");
    EXPECT_EQ(panel.retryText(), "Cannot reach the service. Check the network and try again.");
  }
  // Clears the failure, so the second panel gets its code and begins to poll.
  flow.startFailure = nullptr;
  // Declared outside the block because it is compared after the panel is gone.
  int pollsWhenLeft = 0;
  {
    TvLoginPanelModel panel(container.get());
    settle();
    scheduler.advance(6s);
    pollsWhenLeft = flow.polls;
    // Without at least one poll here, the later check that polling stops would pass for a panel
    // that never polled.
    EXPECT_GT(pollsWhenLeft, 0);
  }
  scheduler.advance(60s);
  EXPECT_LE(flow.polls, pollsWhenLeft + 1) << "a cancelled flow stops at its next step";
  EXPECT_EQ(gateway.afterSignIns, 0);
}

// The panel asks the gateway of the container it runs on, given or bound later (a sheet's scope),
// never the application's, and asks for no code before it has one.
TEST_F(TvPanel, AsksTheGatewayOfItsOwnContainerOnceItHasOne) {
  ScriptedFlow flow(scheduler);
  gateway.tvFlow = [&] { return flow.make(); };
  start();
  // The application's container has a gateway that cannot be reached.
  ScriptedGateway appGateway;
  ScriptedFlow appFlow(scheduler);
  // A panel that asked the application's gateway would end up failed instead of waiting, and this
  // script's own count of grants would give it away too.
  appFlow.startFailure = unreachable();
  appGateway.tvFlow = [&] { return appFlow.make(); };
  state::Container application(
      {gatewayScreenServicesProvider.overrideWithValue(appGateway.services())}, scheduler);
  globalState().container = &application;
  for (const bool givenAtOnce : {true, false}) {
    // Both passes share the script, so the count starts again at 0 and each panel must ask for
    // exactly one code.
    flow.grants = 0;
    auto panel = givenAtOnce ? std::make_unique<TvLoginPanelModel>(container.get())
                             : std::make_unique<TvLoginPanelModel>();
    settle();
    if (!givenAtOnce) {
      // The phase is the same as for a panel that has already asked, so only the count of grants
      // tells the two apart.
      EXPECT_EQ(panel->phase(), "requesting");
      EXPECT_EQ(flow.grants, 0) << "no code before the panel has a container";
      // Binding the container is enough to begin the flow; no start() is needed after it.
      panel->runOn(*container);
      settle();
    }
    EXPECT_EQ(panel->phase(), "waiting") << givenAtOnce;
    EXPECT_EQ(flow.grants, 1) << givenAtOnce;
    EXPECT_EQ(appFlow.grants, 0) << givenAtOnce;
  }
}

}  // namespace
}  // namespace tw::views::test
