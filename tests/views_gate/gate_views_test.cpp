// The gate and the sign-in screen as QML: the loading page, the card and its tabs, typing and
// pressing, the device picker dialog, and review screenshots of the screen.
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>

#include "gate_fixture.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_link_route.h"
#include "ui/popup/popup_layer.h"
#include "support/focus_ring_probe.h"
#include "view_bench.h"
#include "views/signin/gateway_sign_in_model.h"

#include "views/view_plugins.h"
// Runs the gate in a real QML window on virtual time, with typed keys and clicks going in and the
// scripted gateway's call lines coming out. GateViews holds the script and the recorded messages,
// and its open makes a window with its own container for a given session state. Tests then change
// the session through its notifier, or queue failures, and let time run on so that dialogs and
// animations can finish before they look. The notices tests at the end need no gateway and
// override the notice providers directly.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::views::test {
namespace {

// The container belongs to the window fixture that open returns, so one test can open several
// windows one after another over the same script.
class GateViews : public ::testing::Test {
 protected:
  GateViews() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    previous_ = globalState().messenger;
    globalState().messenger = &shown;
  }
  ~GateViews() override { globalState().messenger = previous_; }

  // The services are taken from the script here, so values that are copied then, such as isTv,
  // must be set before; failures may still be queued afterwards.
  std::unique_ptr<tw::test::ViewFixture> open(GatewaySessionState session, QSize size = {900, 640},
                                              const char* host = kGateHost) {
    auto f = std::make_unique<tw::test::ViewFixture>(
        std::vector<state::Override>{
            gatewaySessionProvider.overrideWithValue(std::move(session)),
            gatewayScreenServicesProvider.overrideWithValue(gateway.services())},
        size);
    // An EXPECT is used because the fatal ASSERT form cannot return from a function that gives
    // back a value.
    EXPECT_TRUE(f->load(host));
    f->settle();
    return f;
  }
  GatewaySignInModel* model(tw::test::ViewFixture& f) {
    QQuickItem* card = f.find("loginCard");
    // The model sits on some item above the card, so the search climbs until a model property
    // converts to the right type. It gives null when no card is shown.
    for (QQuickItem* p = card; p; p = p->parentItem())
      if (auto* m = p->property("model").value<GatewaySignInModel*>()) return m;
    return nullptr;
  }

  // Kept in the test fixture and not in the window, because the services point back at it and the
  // window is gone by the end of the test body.
  ScriptedGateway gateway;
  Shown shown;

 private:
  UserMessenger* previous_ = nullptr;
};

TEST_F(GateViews, LoadingThenTheSignInCardThenAnAccountSignIn) {
  // A default session state is not ready yet, which is what the loading page stands for.
  auto f = open(GatewaySessionState{});
  EXPECT_TRUE(f->find("gateLoading"));
  EXPECT_FALSE(f->find("loginCard"));

  // The new value alone must swap the loading page for the card; nothing is loaded again.
  f->container().notifier(gatewaySessionProvider).setValue(signedOutState());
  f->settle();
  EXPECT_FALSE(f->find("gateLoading"));
  QQuickItem* tabs = f->find("methodTabs");
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->property("count").toInt(), 3);
  EXPECT_EQ(tabs->property("value").toString(), "account");
  EXPECT_FALSE(f->find("reasonBanner")->isVisible()) << "no reason after a plain start";

  // The leading space is deliberate: the call recorded at the end reads "login demo", so the name
  // was trimmed.
  typeInto(*f, f->find("identifierField"), " demo");
  press(*f, f->find("loginButton"));
  // The press is ignored while the password is empty, and the one call found later proves that it
  // was not just delayed.
  EXPECT_TRUE(gateway.calls.empty()) << "no password yet";
  typeInto(*f, f->find("passwordField"), "tarnwick-demo");
  QTest::keyClick(&f->window(), Qt::Key_Return);  // Return in the password submits
  f->settle();
  EXPECT_EQ(gateway.calls, (std::vector<std::string>{"login demo tarnwick-demo"}));
}

TEST_F(GateViews, AFullSlotOpensThePickerAndTheChosenDeviceIsReplaced) {
  auto f = open(signedOutState());
  // With one failure in the queue the first login meets a full account, and the second finds the
  // queue empty and succeeds.
  gateway.failures = {slotFull(gateway::Json::array(
      {device("d-1", "iPhone 12"), device("d-2", "Pixel 7"), device("d-3", "Mac")}))};
  typeInto(*f, f->find("identifierField"), "demo");
  typeInto(*f, f->find("passwordField"), "pw");
  press(*f, f->find("loginButton"));
  // Gives the dialog time to open and lay out its rows, so that the click below hits the row where
  // it rests.
  f->advance(std::chrono::milliseconds(400));
  QQuickItem* second = f->find("pickRow_d-2");
  ASSERT_TRUE(second) << "the picker lists the devices";
  EXPECT_TRUE(f->find("pickRow_d-3"));
  f->screenshot("slot-picker");
  f->click(second);
  f->advance(std::chrono::milliseconds(400));
  // Choosing a device sends the same name and password again, now with that device's id; the user
  // types nothing twice.
  EXPECT_EQ(gateway.calls,
            (std::vector<std::string>{"login demo pw", "login demo pw replace=d-2"}));
}

TEST_F(GateViews, TheCodeTabShowsTheInvalidTextAndSignUpItsCountdown) {
  auto f = open(signedOutState());
  GatewaySignInModel* m = model(*f);
  ASSERT_TRUE(m);
  m->selectMethod("code");
  f->settle();
  // This code is turned down on the spot: the model marks it invalid and no call reaches the
  // gateway.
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
  // The 60 is the script's resendAfter, handed back as the answer to the code request.
  EXPECT_EQ(send->property("text").toString(), "Resend in 60s");
  // One second of virtual time moves the countdown by exactly one step.
  f->advance(std::chrono::seconds(1));
  EXPECT_EQ(send->property("text").toString(), "Resend in 59s");
}

// A device-login link from outside, as the shell hands it on, with the root's dialogs written down.
struct LinkDialogs {
  std::vector<std::string> questions, infos, alerts;
  bool confirm = true;
  // The callbacks write into this object, so it must outlive the link they are handed to.
  GatewayLinkUi ui() {
    GatewayLinkUi u;
    u.showInfo = [this](const std::string& text) { infos.push_back(text); };
    u.showAlert = [this](const std::string&, const std::string& text) { alerts.push_back(text); };
    u.confirm = [this](const std::string& title, const std::string& text) {
      // Title and text are joined by a bar so that one comparison covers both.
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
  // Only the first approval fails, so the one sent after the choice of a device goes through.
  gateway.failures = {
      slotFull(gateway::Json::array({device("d-1", "Living room TV"), device("d-2", "Old TV")}))};
  LinkDialogs dialogs;
  // The future is kept because the approval stays open while the picker waits for the user.
  auto done = handleGatewayLink(f->container(), gateway::DeviceLoginLink{"ABCD2345"}, dialogs.ui());
  f->advance(std::chrono::milliseconds(400));
  // The question shows the code as ABCD-2345 for reading, while the call lines below carry it
  // without the dash.
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Log in a TV|TV code: ABCD-2345"});
  QQuickItem* old = f->find("pickRow_d-2");
  ASSERT_TRUE(old) << "a full account offers its devices, as on the sign-in screen";
  f->click(old);
  f->advance(std::chrono::milliseconds(400));
  EXPECT_TRUE(done.hasValue());
  EXPECT_EQ(gateway.calls,
            (std::vector<std::string>{"approve ABCD2345", "approve ABCD2345 replace=d-2"}));
  // The notice goes through the root's toasts the link came with.
  EXPECT_EQ(dialogs.infos, std::vector<std::string>{"The TV is logged in."});
  // Nothing goes through the global messenger, so the user does not see the notice twice.
  EXPECT_EQ(shown.notices, std::vector<std::string>{});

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
  ASSERT_TRUE(f->find("pickRow_d-1"));
  ui::PopupLayer* layer = ui::PopupLayer::of(f->view());
  ASSERT_TRUE(layer);
  // Exactly the picker is open; the question before it was answered by LinkDialogs and never
  // became a popup.
  EXPECT_EQ(layer->count(), 1);

  // The session ends while the picker still waits for a choice.
  f->container().notifier(gatewaySessionProvider).setValue(signedOutState());
  // Long enough for the picker to close and the sign-in card to take its place.
  f->advance(std::chrono::milliseconds(600));
  EXPECT_EQ(layer->count(), 0);
  EXPECT_FALSE(f->find("pickRow_d-1"));
  EXPECT_TRUE(f->find("loginCard"));
  // The approval must finish even though no device was chosen, or whoever waits for the link would
  // wait for ever.
  EXPECT_TRUE(done.hasValue()) << "the closed picker ends the approval";
  EXPECT_EQ(gateway.calls, std::vector<std::string>{"approve ABCD2345"}) << "nothing more is sent";
  EXPECT_TRUE(shown.notices.empty());
}

TEST_F(GateViews, ScreenshotsOfTheSignInScreen) {
  // Set before any window opens, so the card already knows the account it can offer for resuming.
  gateway.resumable = "demo";
  struct Shot {
    const char* name;
    QSize size;
    bool dark, rtl;
  };
  // Each shot opens its own window, so dark mode and mirroring do not carry over to the next one.
  for (const Shot& s :
       {Shot{"sign-in", {900, 640}, false, false}, Shot{"sign-in", {900, 640}, true, false},
        Shot{"sign-in-compact", {420, 860}, false, false},
        Shot{"sign-in", {900, 640}, false, true}}) {
    // A revoked session is a reason worth telling, so the banner must be visible, unlike after a
    // plain start.
    auto f = open(signedOutState(gateway::SignOutReason::revoked), s.size);
    f->setDark(s.dark);
    f->setRightToLeft(s.rtl);
    f->advance(std::chrono::milliseconds(600));
    EXPECT_TRUE(f->find("reasonBanner")->isVisible());
    EXPECT_FALSE(f->screenshot(s.name).isEmpty());
  }
}

// The gate inside the window's remote-focus adapter, which keeps the key-moved flag that row
// highlights follow (remote mode off, as on every desktop).
constexpr char kKeyboardHost[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Gate
import Tarnwick.Views.Notices
import Tarnwick.Views.Signin
RemoteFocusAdapter {
    GatewayGate {
        anchors.fill: parent
    }
    PopupLayer {
        anchors.fill: parent
    }
}
)";

bool inside(QQuickItem* item, const char* objectName) {
  // The item itself counts as inside, as the search starts with it and not with its parent.
  for (QQuickItem* p = item; p; p = p->parentItem())
    if (p->objectName() == QLatin1String(objectName)) return true;
  return false;
}

// The item that draws the ring for the focused item: a form row's card for anything inside the
// row, else the focused control itself.
QQuickItem* ringOwner(QQuickItem* focused) {
  // Any ancestor with a titleItem property is taken for a form row, and its card is the direct
  // child that knows keyFocusShown. A row without such a child is passed over and the climb goes
  // on; a control outside any row draws its own ring.
  for (QQuickItem* p = focused; p; p = p->parentItem())
    if (p->property("titleItem").isValid())  // a form row
      for (QQuickItem* child : p->childItems())
        if (child->property("keyFocusShown").isValid()) return child;
  return focused;
}

TEST_F(GateViews, TabShowsTheRingOfEachControlOfTheCodeTabAndAClickShowsNone) {
  auto f = open(signedOutState(), {900, 640}, kKeyboardHost);
  GatewaySignInModel* m = model(*f);
  ASSERT_TRUE(m);
  m->selectMethod("code");
  // The tab's thumb must have come to rest before the picture below is taken, or its movement
  // would count as a difference.
  f->advance(std::chrono::milliseconds(400));
  QQuickItem* field = f->find("activationCodeField");
  ASSERT_TRUE(field);
  // Every ring of the card is in the theme's primary colour.
  QQuickItem* aRing = f->findWhere(
      [](QQuickItem* i) { return QByteArray(i->metaObject()->className()).contains("FocusRing"); });
  ASSERT_TRUE(aRing);
  // Any one ring will do for reading the colour, as they share it; the image check then looks for
  // that colour.
  const QColor primary = aRing->property("color").value<QColor>();
  // The picture without any ring, against which each later one is compared. It has to be taken
  // before the first Tab.
  const QImage before = f->window().grabWindow();

  // Account, Code (the chosen tab, its ring standing off the thumb), Sign up, the code's field
  // (its row is no stop of its own), then Activate.
  QStringList stops;
  bool fieldRing = false;
  // Five presses for five expected stops; one stop too many or too few shifts the list and fails
  // the comparison after the loop.
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(&f->window(), Qt::Key_Tab);
    f->advance(std::chrono::milliseconds(32));
    QQuickItem* focused = f->window().activeFocusItem();
    ASSERT_TRUE(focused) << "Tab " << i;
    // A focused item that is none of the known controls is named "row", so an unwanted stop shows
    // up by name in the final list.
    const QString stop = inside(focused, "methodTabs")
                             ? "tab " + focused->property("text").toString()
                         : focused == field                  ? QString("field")
                         : inside(focused, "activateButton") ? QString("activate")
                                                             : QString("row");
    stops << stop;
    QQuickItem* owner = ringOwner(focused);
    const QImage now = f->window().grabWindow();
    // An empty answer means the ring was found all around the owner; otherwise the text says what
    // is missing.
    EXPECT_EQ(tw::test::ringMissing(before, now, owner, primary), "")
        << "no ring on " << stop.toStdString();
    // Only a control inside a form row has another item draw its ring, so the row's own flags are
    // checked just there.
    if (owner != focused) {
      EXPECT_TRUE(owner->property("keyFocusShown").toBool()) << stop.toStdString();
      EXPECT_TRUE(owner->property("highlighted").toBool())
          << "the lines around the focused row give way";
    }
    if (stop == "field") {
      fieldRing = true;
      f->screenshot("code-field-tab-focus");
    }
    if (stop == "tab Code") f->screenshot("code-tab-tab-focus");
  }
  EXPECT_EQ(stops, (QStringList{"tab Account", "tab Code", "tab Sign up", "field", "activate"}));
  EXPECT_TRUE(fieldRing);

  // A click moves focus without a ring: into the field, then onto the chosen tab.
  f->click(field);
  f->advance(std::chrono::milliseconds(32));
  // Focus must really have moved to the field, since the missing ring would otherwise prove
  // nothing.
  ASSERT_EQ(f->window().activeFocusItem(), field);
  EXPECT_FALSE(ringOwner(field)->property("keyFocusShown").toBool());
  // A label inside the tab can carry the same text, so the match also asks for a clicked signal,
  // which picks the control and not its text.
  QQuickItem* code = f->findWhere([](QQuickItem* i) {
    return inside(i, "methodTabs") && i->property("text").toString() == "Code" &&
           i->metaObject()->indexOfSignal("clicked()") >= 0;
  });
  ASSERT_TRUE(code);
  f->click(code);
  f->advance(std::chrono::milliseconds(32));
  // Here the check is turned round: some of the ring must be missing, although the tab has just
  // been clicked.
  EXPECT_NE(tw::test::ringMissing(before, f->window().grabWindow(), code, primary), "")
      << "a clicked tab shows no ring";
}

// The notice page shows what its model's state says: the failure's text with a retry, which
// reads the list again, then the empty list's text.
TEST(NoticesViewStates, TheFailureRetriesAndTheEmptyListSaysSo) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  using Page = std::optional<gateway::GatewayPage<gateway::GatewayNotice>>;
  // Read by the provider at each call, so turning it on later changes what the next read gives.
  bool reachable = false;
  int reads = 0;
  tw::test::ViewFixture f{
      {gatewayNoticesProvider.overrideWith([&](state::Ref&) {
        // Counts the automatic retries as well as those the user asks for.
        ++reads;
        return reachable
                   ? async::makeReadyFuture(Page(gateway::GatewayPage<gateway::GatewayNotice>{}))
                   : async::makeFailedFuture<Page>(unreachable());
      })},
      QSize(600, 500)};
  ASSERT_TRUE(
      f.load("import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Gate\nimport "
             "Tarnwick.Views.Notices\nimport Tarnwick.Views.Signin\n"
             "Navigator { initialPage: Component { NoticesView {} } }\n"));
  f.advance(std::chrono::seconds(30));  // past the retries of an unreachable service
  const auto showing = [&](const QString& text) {
    QQuickItem* item = f.findWhere(
        [&](QQuickItem* i) { return i->property("text").toString() == text && i->isVisible(); });
    // Every ancestor has to be visible too. When no item matches, the loop does not run and the
    // result is false.
    for (QQuickItem* p = item; p; p = p->parentItem())
      if (!p->isVisible()) return false;
    return item != nullptr;
  };
  const QString failed = "Cannot reach the service. Check the network and try again.";
  EXPECT_TRUE(showing(failed));
  EXPECT_FALSE(showing(currentAppLocalizations()->noticesEmpty()));
  QQuickItem* retry = f.button(currentAppLocalizations()->retry());
  ASSERT_TRUE(retry);
  ASSERT_TRUE(retry->isVisible());
  reachable = true;
  // The service has been read several times by now, so the count is compared with its value just
  // before the click. One more read, and no more, must follow.
  const int before = reads;
  f.click(retry);
  f.advance(std::chrono::milliseconds(300));
  EXPECT_EQ(reads, before + 1);
  EXPECT_TRUE(showing(currentAppLocalizations()->noticesEmpty()));
  EXPECT_FALSE(showing(failed));
}

// Opened for one notice (the home screen's banner), the list shows that notice's page at once.
TEST(NoticesViewStates, OpenedForANoticeItShowsThatNoticesPage) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  using Page = std::optional<gateway::GatewayPage<gateway::GatewayNotice>>;
  gateway::GatewayPage<gateway::GatewayNotice> page;
  gateway::GatewayNotice first;
  first.id = "n1";
  first.title = "Maintenance tonight";
  first.summary = "Lines restart at two.";
  // The list and the single notice are overridden with the same data, since the page opened for an
  // id reads the notice by that id.
  page.items = {first};
  tw::test::ViewFixture f{{gatewayNoticesProvider.overrideWith(
                               [page](state::Ref&) { return async::makeReadyFuture(Page(page)); }),
                           gatewayNoticeProvider("n1").overrideWith(
                               [first](state::Ref&) { return async::makeReadyFuture(first); })},
                          QSize(600, 500)};
  ASSERT_TRUE(
      f.load("import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Notices\n"
             "Navigator { initialPage: Component { NoticesView { noticeId: \"n1\" } } }\n"));
  // Nothing is clicked in this test: the given noticeId alone must open the page.
  f.advance(std::chrono::seconds(1));
  QQuickItem* title = f.find("noticeTitle");
  ASSERT_TRUE(title) << "the notice's page is open";
  EXPECT_TRUE(title->isVisible());
  EXPECT_EQ(title->property("text").toString(), "Maintenance tonight");
}

}  // namespace
}  // namespace tw::views::test
