// The gate and the sign-in screen as QML: the loading page, the card and its tabs, typing and
// pressing, the device picker dialog, and review screenshots of the screen.
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>

#include "gate_fixture.h"
#include "providers/gateway/gateway_link_route.h"
#include "ui/popup/popup_layer.h"
#include "view_bench.h"
#include "views/signin/gateway_sign_in_model.h"

Q_IMPORT_QML_PLUGIN(TarnwickViewsPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::views::test {
namespace {

class GateViews : public ::testing::Test {
 protected:
  GateViews() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    previous_ = globalState().messenger;
    globalState().messenger = &shown;
  }
  ~GateViews() override { globalState().messenger = previous_; }

  std::unique_ptr<tw::test::ViewFixture> open(GatewaySessionState session,
                                              QSize size = {900, 640}) {
    auto f = std::make_unique<tw::test::ViewFixture>(
        std::vector<state::Override>{
            gatewaySessionProvider.overrideWithValue(std::move(session)),
            gatewayScreenServicesProvider.overrideWithValue(gateway.services())},
        size);
    EXPECT_TRUE(f->load(kGateHost));
    f->settle();
    return f;
  }
  GatewaySignInModel* model(tw::test::ViewFixture& f) {
    QQuickItem* card = f.find("loginCard");
    for (QQuickItem* p = card; p; p = p->parentItem())
      if (auto* m = p->property("model").value<GatewaySignInModel*>()) return m;
    return nullptr;
  }

  ScriptedGateway gateway;
  Shown shown;

 private:
  UserMessenger* previous_ = nullptr;
};

TEST_F(GateViews, LoadingThenTheSignInCardThenAnAccountSignIn) {
  auto f = open(GatewaySessionState{});
  EXPECT_TRUE(f->find("gateLoading"));
  EXPECT_FALSE(f->find("loginCard"));

  f->container().notifier(gatewaySessionProvider).setValue(signedOutState());
  f->settle();
  EXPECT_FALSE(f->find("gateLoading"));
  QQuickItem* tabs = f->find("methodTabs");
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->property("count").toInt(), 3);
  EXPECT_EQ(tabs->property("value").toString(), "account");
  EXPECT_FALSE(f->find("reasonBanner")->isVisible()) << "no reason after a plain start";

  typeInto(*f, f->find("identifierField"), " demo");
  press(*f, f->find("loginButton"));
  EXPECT_TRUE(gateway.calls.empty()) << "no password yet";
  typeInto(*f, f->find("passwordField"), "tarnwick-demo");
  QTest::keyClick(&f->window(), Qt::Key_Return);  // Return in the password submits
  f->settle();
  EXPECT_EQ(gateway.calls, (std::vector<std::string>{"login demo tarnwick-demo"}));
}

TEST_F(GateViews, AFullSlotOpensThePickerAndTheChosenDeviceIsReplaced) {
  auto f = open(signedOutState());
  gateway.failures = {slotFull(gateway::Json::array(
      {device("d-1", "iPhone 12"), device("d-2", "Pixel 7"), device("d-3", "Mac")}))};
  typeInto(*f, f->find("identifierField"), "demo");
  typeInto(*f, f->find("passwordField"), "pw");
  press(*f, f->find("loginButton"));
  f->advance(std::chrono::milliseconds(400));
  QQuickItem* second = f->find("slotDevice_d-2");
  ASSERT_TRUE(second) << "the picker lists the devices";
  EXPECT_TRUE(f->find("slotDevice_d-3"));
  f->screenshot("slot-picker");
  f->click(second);
  f->advance(std::chrono::milliseconds(400));
  EXPECT_EQ(gateway.calls,
            (std::vector<std::string>{"login demo pw", "login demo pw replace=d-2"}));
}

TEST_F(GateViews, TheCodeTabShowsTheInvalidTextAndSignUpItsCountdown) {
  auto f = open(signedOutState());
  GatewaySignInModel* m = model(*f);
  ASSERT_TRUE(m);
  m->selectMethod("code");
  f->settle();
  typeInto(*f, f->find("activationCodeField"), "ABCD-1111");
  press(*f, f->find("activateButton"));
  EXPECT_TRUE(m->codeInvalid());
  EXPECT_TRUE(gateway.calls.empty());
  // The tab's thumb has slid over by then.
  f->advance(std::chrono::milliseconds(400));
  f->screenshot("code-invalid");

  m->selectMethod("signup");
  f->settle();
  typeInto(*f, f->find("signupIdentifierField"), "me@example.org");
  press(*f, f->find("sendCodeButton"));
  EXPECT_EQ(gateway.calls, (std::vector<std::string>{"code me@example.org"}));
  QQuickItem* send = f->find("sendCodeButton");
  EXPECT_EQ(send->property("text").toString(), "Resend in 60s");
  f->advance(std::chrono::seconds(1));
  EXPECT_EQ(send->property("text").toString(), "Resend in 59s");
}

// A device-login link from outside, as the shell hands it on, with the root's dialogs written down.
struct LinkDialogs {
  std::vector<std::string> questions, infos, alerts;
  bool confirm = true;
  GatewayLinkUi ui() {
    GatewayLinkUi u;
    u.showInfo = [this](const std::string& text) { infos.push_back(text); };
    u.showAlert = [this](const std::string&, const std::string& text) { alerts.push_back(text); };
    u.confirm = [this](const std::string& title, const std::string& text) {
      questions.push_back(title + "|" + text);
      return async::makeReadyFuture(confirm);
    };
    return u;
  }
};

GatewaySessionState signedInState() {
  GatewaySessionState s = signedOutState();
  s.signedIn = true;
  return s;
}

TEST_F(GateViews, ADeviceLoginLinkApprovesThroughTheGateWithTheDevicePicker) {
  auto f = open(signedInState());
  gateway.failures = {
      slotFull(gateway::Json::array({device("d-1", "Living room TV"), device("d-2", "Old TV")}))};
  LinkDialogs dialogs;
  auto done = handleGatewayLink(f->container(), gateway::DeviceLoginLink{"ABCD2345"}, dialogs.ui());
  f->advance(std::chrono::milliseconds(400));
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Log in a TV|TV code: ABCD-2345"});
  QQuickItem* old = f->find("slotDevice_d-2");
  ASSERT_TRUE(old) << "a full account offers its devices, as on the sign-in screen";
  f->click(old);
  f->advance(std::chrono::milliseconds(400));
  EXPECT_TRUE(done.hasValue());
  EXPECT_EQ(gateway.calls,
            (std::vector<std::string>{"approve ABCD2345", "approve ABCD2345 replace=d-2"}));
  EXPECT_EQ(shown.notices, std::vector<std::string>{"The TV is logged in."});

  // Without the gate the link falls back to the session's own approval.
  f->unload();
  EXPECT_EQ(f->container().read(gatewayLinkRoutesProvider)->tvApproval(), nullptr);
}

TEST_F(GateViews, ASignOutClosesTheDialogsAboveTheGate) {
  auto f = open(signedInState());
  gateway.failures = {slotFull(gateway::Json::array({device("d-1", "Living room TV")}))};
  LinkDialogs dialogs;
  auto done = handleGatewayLink(f->container(), gateway::DeviceLoginLink{"ABCD2345"}, dialogs.ui());
  f->advance(std::chrono::milliseconds(400));
  ASSERT_TRUE(f->find("slotDevice_d-1"));
  ui::PopupLayer* layer = ui::PopupLayer::of(f->view());
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->count(), 1);

  f->container().notifier(gatewaySessionProvider).setValue(signedOutState());
  f->advance(std::chrono::milliseconds(600));
  EXPECT_EQ(layer->count(), 0);
  EXPECT_FALSE(f->find("slotDevice_d-1"));
  EXPECT_TRUE(f->find("loginCard"));
  EXPECT_TRUE(done.hasValue()) << "the closed picker ends the approval";
  EXPECT_EQ(gateway.calls, std::vector<std::string>{"approve ABCD2345"}) << "nothing more is sent";
  EXPECT_TRUE(shown.notices.empty());
}

TEST_F(GateViews, ScreenshotsOfTheSignInScreen) {
  gateway.resumable = "demo";
  struct Shot {
    const char* name;
    QSize size;
    bool dark, rtl;
  };
  for (const Shot& s :
       {Shot{"sign-in", {900, 640}, false, false}, Shot{"sign-in", {900, 640}, true, false},
        Shot{"sign-in-compact", {420, 860}, false, false},
        Shot{"sign-in", {900, 640}, false, true}}) {
    auto f = open(signedOutState(gateway::SignOutReason::revoked), s.size);
    f->setDark(s.dark);
    f->setRightToLeft(s.rtl);
    f->advance(std::chrono::milliseconds(600));
    EXPECT_TRUE(f->find("reasonBanner")->isVisible());
    EXPECT_FALSE(f->screenshot(s.name).isEmpty());
  }
}

}  // namespace
}  // namespace tw::views::test
