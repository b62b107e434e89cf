// The gate and the sign-in screen's model: what shows when, the method tabs, the reason banner,
// a code from a link, and the busy-exclusive sign-in actions with their slot-full retry.
#include <QSignalSpy>

#include "gate_fixture.h"
#include "views/gate/gateway_gate_model.h"
#include "providers/app/runtime_providers.h"
#include "views/signin/gateway_sign_in_model.h"

namespace tw::views::test {
namespace {

using gateway::SignOutReason;

// Reads the tabs in row order, so comparing with a literal list checks both which tabs exist and
// how they are ordered. Labels are left out, which keeps the result the same in every language.
QStringList tabValues(const GatewaySignInModel& model) {
  QStringList out;
  for (const SignInTabRow& t : model.tabModel().rows()) out << QString::fromStdString(t.value);
  return out;
}

using GateModel = GateBench;

// Walks one gate through loading, signed out, signed in and signed out twice more. The spy and
// closedAll add up over the whole walk, so each expected count depends on the steps before it: 0
// after the sign-in, 1 after the revocation, and still 1 at the end.
TEST_F(GateModel, FollowsTheSessionAndReportsOnlyTheEndOfASession) {
  // A default state is not the same as a signed-out one: the gate has to stay in Loading for it
  // and must not show the sign-in screen yet.
  start(GatewaySessionState{});
  GatewayGateModel gate(container.get());
  QSignalSpy signedOut(&gate, &GatewayGateModel::signedOut);
  EXPECT_FALSE(gate.ready());
  EXPECT_EQ(gate.state(), GatewayGateModel::State::Loading);

  publish(signedOutState());
  EXPECT_TRUE(gate.ready());
  EXPECT_FALSE(gate.signedIn());
  EXPECT_EQ(gate.state(), GatewayGateModel::State::SignIn);

  // A copy of the state just published, so the next publish differs from it in signedIn alone.
  GatewaySessionState in = signedOutState();
  in.signedIn = true;
  publish(in);
  EXPECT_TRUE(gate.signedIn());
  EXPECT_EQ(gate.state(), GatewayGateModel::State::SignedIn);
  EXPECT_EQ(signedOut.count(), 0) << "signing in is no sign-out";
  EXPECT_EQ(dialogs->closedAll, 0);

  in.pendingActivationCode = "ABCDEFGH";  // another field: the watcher is not called
  publish(in);
  EXPECT_EQ(signedOut.count(), 0);

  // A question the session left open is dismissed with it.
  auto open = dialogs->ask({"Unbind", "Unbind this device?"});
  publish(signedOutState(SignOutReason::revoked));
  EXPECT_FALSE(gate.signedIn());
  EXPECT_EQ(gate.state(), GatewayGateModel::State::SignIn);
  EXPECT_EQ(signedOut.count(), 1);
  EXPECT_EQ(dialogs->closedAll, 1);
  // The answer is read on the next line, which needs a finished question, so the test stops here
  // if the dialog was left open. A dismissed question answers false, the same as declining it.
  ASSERT_TRUE(open.isReady());
  EXPECT_FALSE(open.value());
  // The reason changes from revoked to user while signedIn stays false. Only the step from signed
  // in to signed out may emit signedOut or close dialogs.
  publish(signedOutState(SignOutReason::user));
  EXPECT_EQ(signedOut.count(), 1) << "still signed out: nothing more to close";
  EXPECT_EQ(dialogs->closedAll, 1);
}

using SignIn = GateBench;

// The flag matters only on a TV: without one, both rows give the same three tabs. A TV never gets
// the signup tab, and the flag puts qr in front of the other two. The method chosen at the start
// equals the first tab in each row.
TEST_F(SignIn, TabsAndTheFirstMethodFollowTheDevice) {
  struct Case {
    bool tv;
    bool flag;
    QStringList tabs;
    QString first;
  };
  const std::vector<Case> cases = {
      {false, true, {"account", "code", "signup"}, "account"},
      {false, false, {"account", "code", "signup"}, "account"},
      {true, true, {"qr", "account", "code"}, "qr"},
      {true, false, {"account", "code"}, "account"},
  };
  for (const Case& c : cases) {
    // The device is described before start() and the model is built after it, because tabs and
    // method are read straight after construction with no settle() in between.
    gateway.isTv = c.tv;
    gateway.tvFlag = c.flag;
    start();
    GatewaySignInModel model(container.get());
    EXPECT_EQ(tabValues(model), c.tabs) << c.tv << c.flag;
    EXPECT_EQ(model.method(), c.first) << c.tv << c.flag;
  }
}

// A new language relabels the tabs in place: no tab leaves and comes back, so the chosen one
// and its form stay.
TEST_F(SignIn, ANewLanguageRelabelsTheTabsAndKeepsTheMethod) {
  start();
  GatewaySignInModel model(container.get());
  settle();
  // Picks a tab other than the first one, so a fall back to the default method would show in the
  // last checks.
  model.selectMethod("code");
  const GatewaySignInModel::TabModel& tabs = model.tabModel();
  ASSERT_EQ(tabs.count(), 3);
  EXPECT_EQ(tabs.at(0).label, "Account");
  // The spies are attached after the first settle() and the choice of method, so they count only
  // what the change of language causes.
  QSignalSpy removed(model.tabs(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(model.tabs(), &QAbstractItemModel::modelReset);
  QSignalSpy relabelled(model.tabs(), &QAbstractItemModel::dataChanged);
  QSignalSpy method(&model, &GatewaySignInModel::methodChanged);
  // The texts are loaded before the provider changes, so whatever reacts to the new value already
  // finds the French ones.
  AppLocalizations::load(l10n::Locale{"fr", "", ""});
  container->notifier(loadedLocaleProvider).setValue(std::string("fr"));
  settle();
  EXPECT_EQ(tabs.at(0).label, "Compte");
  EXPECT_EQ(tabValues(model), (QStringList{"account", "code", "signup"}));
  // Counts cannot be negative, so a sum of 0 means that neither signal was sent. For dataChanged
  // below, the number of signals is left open: one per row or one for a range are both fine.
  EXPECT_EQ(removed.count() + reset.count(), 0);
  EXPECT_FALSE(relabelled.empty());
  EXPECT_EQ(method.count(), 0);
  EXPECT_EQ(model.method(), "code");
  // The loaded language is shared by the whole process, so English is put back for the tests that
  // run after this one.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

TEST_F(SignIn, TheBannerSaysWhyTheLastSessionEnded) {
  const std::vector<std::pair<SignOutReason, QString>> cases = {
      {SignOutReason::none, ""},
      {SignOutReason::user, ""},
      {SignOutReason::expired, "Your login has expired. Log in again."},
      {SignOutReason::revoked, "This device was unbound. Log in again."},
  };
  for (const auto& [reason, text] : cases) {
    start(signedOutState(reason));
    GatewaySignInModel model(container.get());
    // The text is read without a settle(), so the model has to take the reason from the state it
    // finds when it is built.
    EXPECT_EQ(model.message(), text);
  }
}

// A code can be there before the model exists or arrive while it is running, and both ways are
// covered. The session holds it without a dash and the field shows it in two groups of four:
// DEMQ2345 becomes DEMQ-2345.
TEST_F(SignIn, ACodeFromALinkOpensTheCodeTabFilledButSendsNothing) {
  GatewaySessionState pending = signedOutState();
  pending.pendingActivationCode = "DEMQ2345";
  start(pending);
  GatewaySignInModel model(container.get());
  EXPECT_EQ(model.method(), "code") << "taken at start";
  EXPECT_EQ(model.activationCode(), "DEMQ-2345");

  // Leaves the code tab and shortens the code, so that handling the old code a second time would
  // show up as a changed tab or an overwritten field.
  model.selectMethod("signup");
  model.setActivationCode("DEMQ-23");  // the user edits it
  publish(pending);  // the same code once more: unchanged, so the listener is not called
  EXPECT_EQ(model.activationCode(), "DEMQ-23");
  EXPECT_EQ(model.method(), "signup");

  // A different code wins over what the user was editing and brings the code tab back.
  pending.pendingActivationCode = "NEWA2345";
  publish(pending);
  EXPECT_EQ(model.activationCode(), "NEWA-2345");
  EXPECT_EQ(model.method(), "code");
  EXPECT_TRUE(gateway.calls.empty());
}

TEST_F(SignIn, LogInWithAnEmptyFieldSendsNothingAndSaysWhichTrimsAndRunsOneAtATime) {
  start();
  GatewaySignInModel model(container.get());
  // Nothing typed: both rows are marked, and the notice a screen reader hears names the first.
  model.login();
  // Lets anything the press may have queued run first; otherwise the empty call list would prove
  // nothing.
  settle();
  EXPECT_TRUE(gateway.calls.empty());
  EXPECT_EQ(model.identifierError(), "Account cannot be empty");
  EXPECT_EQ(model.passwordError(), "Password cannot be empty");
  EXPECT_EQ(shown.notices, (std::vector<std::string>{"Account cannot be empty"}));

  // The identifier typed (white space alone counts as empty): only the password is missing.
  model.setIdentifier("   ");
  // Typing alone does not clear the mark: three spaces trim to nothing, so the error stays until
  // there is real text.
  EXPECT_EQ(model.identifierError(), "Account cannot be empty");
  model.setIdentifier("  demo ");
  EXPECT_EQ(model.identifierError(), "");
  EXPECT_EQ(model.passwordError(), "Password cannot be empty");
  model.login();
  settle();
  EXPECT_TRUE(gateway.calls.empty()) << "no password: nothing sent";
  // The list still holds the notice of the first press, so only the last entry is compared.
  EXPECT_EQ(shown.notices.back(), "Password cannot be empty");
  EXPECT_TRUE(shown.alerts.empty());
  shown.notices.clear();

  model.setPassword(" tarnwick-demo ");
  // Keeps the call open at the gateway, which makes the busy state visible and lets the second
  // press fall into it.
  gateway.hold = true;
  model.login();
  model.login();  // pressed twice quickly
  settle();
  EXPECT_TRUE(model.busy());
  // The identifier is trimmed and the password is not. Of the two spaces after demo, one separates
  // the fields and the other belongs to the password, as does the one at the end.
  EXPECT_EQ(gateway.calls, (std::vector<std::string>{"login demo  tarnwick-demo "}));
  gateway.held->setValue();
  settle();
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.passwordError(), "") << "cleared by typing";
  EXPECT_TRUE(shown.notices.empty());
}

TEST_F(SignIn, ActivationNormalisesTheCodeOrMarksItInvalid) {
  struct Case {
    QString typed;
    // Without a value, nothing may reach the gateway and the code must be marked invalid. With
    // one, it is the form sent: "demq 2345" loses its space and is put in capitals, while
    // "DEMQ234" is refused for having seven characters instead of eight.
    std::optional<std::string> sent;
  };
  const std::vector<Case> cases = {
      {"demq 2345", "DEMQ2345"},
      {"DEMQ-2345", "DEMQ2345"},
      {"DEMQ-1234", std::nullopt},  // 1 is not in the alphabet
      {"DEMQ234", std::nullopt},
  };
  for (const Case& c : cases) {
    start();
    // The same gateway object serves each pass, so the calls of the pass before are dropped.
    gateway.calls.clear();
    GatewaySignInModel model(container.get());
    model.setActivationCode(c.typed);
    model.activate();
    settle();
    EXPECT_EQ(model.codeInvalid(), !c.sent) << c.typed.toStdString();
    if (c.sent)
      EXPECT_EQ(gateway.calls, (std::vector<std::string>{"activate " + *c.sent}));
    else
      EXPECT_TRUE(gateway.calls.empty());
  }
}

// The refusal does not end the login: it stays busy while the picker is open, and the choice makes
// it send the same identifier and password again with the device to replace.
TEST_F(SignIn, AFullSlotOffersTheDevicesAndRetriesWithTheChosenOne) {
  start();
  GatewaySignInModel model(container.get());
  model.setIdentifier("demo");
  model.setPassword("pw");
  gateway.failures = {slotFull(gateway::Json::array(
      {device("d-1", "iPhone 12"), device("d-2", "Pixel 7"), device("d-3", " ")}))};
  // Has to be connected before login(), or the request would go by uncounted.
  QSignalSpy asked(model.picker(), &SlotPickerPrompt::requested);
  model.login();
  settle();
  ASSERT_EQ(asked.count(), 1);
  EXPECT_TRUE(model.busy()) << "waits for the choice";
  const auto devices = model.picker()->devices();
  // The third entry is read next, so a shorter list must stop the test here.
  ASSERT_EQ(devices.size(), 3);
  EXPECT_EQ(devices[2].name, "Phone") << "no model: the category";
  EXPECT_EQ(model.picker()->explanation(),
            "No free Phone slot. Choose a device to replace; replacing counts as an unbind and "
            "is limited by the cooldown.")
      << "English: our text, not the service's";
  model.picker()->choose("d-2");
  settle();
  EXPECT_EQ(gateway.calls,
            (std::vector<std::string>{"login demo pw", "login demo pw replace=d-2"}));
  EXPECT_FALSE(model.busy());
  EXPECT_TRUE(shown.alerts.empty());
}

TEST_F(SignIn, ReplacementEndsInOneAlertOrInSilence) {
  struct Case {
    const char* what;
    // Handed out one per call and in this order; a call that finds none left succeeds.
    std::vector<std::exception_ptr> failures;
    bool choose;  // answer the picker with the first device, else cancel it
    std::vector<std::string> alerts;
    // 1 when nothing is retried, 2 after a choice. In "full again" the handler would choose at a
    // second prompt too and cause a third call, so 2 also shows that the picker is not offered
    // twice.
    std::size_t calls;
  };
  const auto two = gateway::Json::array({device("d-1", "A"), device("d-2", "B")});
  const std::vector<Case> cases = {
      {"cancel", {slotFull(two)}, false, {}, 1},
      {"no devices listed", {slotFull()}, false, {}, 1},
      {"full again",
       {slotFull(two), slotFull(two)},
       true,
       {"No free slot for this kind of device."},
       2},
      {"unreachable",
       {unreachable()},
       false,
       {"Cannot reach the service. Check the network and try again."},
       1},
      {"code used",
       {apiError(gateway::GatewayErrorCode::codeUsed, "CODE_USED")},
       false,
       {"This code was used already. Ask your store for a new one."},
       1},
  };
  for (const Case& c : cases) {
    start();
    gateway.calls.clear();
    shown.alerts.clear();
    gateway.failures.assign(c.failures.begin(), c.failures.end());
    GatewaySignInModel model(container.get());
    // Answers while the signal is still being emitted, so the picker must accept an answer that
    // early. Each pass builds its own model and needs its own connection. The first device is read
    // only in the case that lists two.
    QObject::connect(model.picker(), &SlotPickerPrompt::requested, [&] {
      if (c.choose)
        model.picker()->choose(QString::fromStdString(model.picker()->devices()[0].id));
      else
        model.picker()->cancel();
    });
    model.setIdentifier("demo");
    model.setPassword("pw");
    model.login();
    settle();
    EXPECT_EQ(shown.alerts, c.alerts) << c.what;
    EXPECT_EQ(gateway.calls.size(), c.calls) << c.what;
    EXPECT_FALSE(model.busy()) << c.what << ": the buttons are usable again";
  }
}

TEST_F(SignIn, AChineseInterfaceShowsTheServicesOwnExplanation) {
  // The language is set before the model exists, so the refusal is explained under it from the
  // start.
  AppLocalizations::load(l10n::Locale{"zh", "", "CN"});
  start();
  GatewaySignInModel model(container.get());
  model.setIdentifier("demo");
  model.setPassword("pw");
  gateway.failures = {slotFull(gateway::Json::array({device("d-1", "A")}))};
  model.login();
  settle();
  EXPECT_EQ(model.picker()->explanation(), QString::fromUtf8("没有空余的手机名额"));
  // The login is still waiting for a choice, so it is brought to an end before the model goes out
  // of scope.
  model.picker()->cancel();
  settle();
}

TEST_F(SignIn, ResumeSignsInWithoutAPasswordAndARefusalHidesTheButton) {
  gateway.resumable = "demo";
  start();
  GatewaySignInModel model(container.get());
  // The name is read only after a settle(), unlike the tabs and the banner, which are checked
  // right after construction.
  settle();
  EXPECT_EQ(model.resumableName(), "demo");
  model.resume();
  settle();
  EXPECT_EQ(gateway.calls, (std::vector<std::string>{"resume"}));
  EXPECT_TRUE(shown.alerts.empty());

  // Revocation empties the name as well as raising an alert, and the alert has the same words as
  // the banner for a revoked session.
  gateway.resumeFailure = apiError(gateway::GatewayErrorCode::deviceRevoked, "DEVICE_REVOKED");
  model.resume();
  settle();
  EXPECT_EQ(model.resumableName(), "") << "the client forgot the binding";
  EXPECT_EQ(shown.alerts, (std::vector<std::string>{"This device was unbound. Log in again."}));
}

// The first two sizes share a width, so the height decides between them. The last is landscape and
// still refused: a minimum width lies above 639 and no higher than 700.
TEST_F(SignIn, TheCardTakesTwoColumnsOnlyOnAWideLandscapeWindow) {
  EXPECT_TRUE(GatewaySignInModel::wideLayout(700, 500));
  EXPECT_FALSE(GatewaySignInModel::wideLayout(700, 800));
  EXPECT_FALSE(GatewaySignInModel::wideLayout(639, 300));
}

}  // namespace
}  // namespace tw::views::test
