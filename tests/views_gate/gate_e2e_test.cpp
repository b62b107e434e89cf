// The gate over the real session, client and store against the loopback gateway process: the demo
// account, an activation code, a TV's device login approved from a signed-in phone, the notices;
// signed in shows the shell, a sign-out the sign-in screen again.
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <filesystem>

#include "base/app_path.h"
#include "gate_fixture.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_link_route.h"
#include "providers/gateway/gateway_providers.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "isolated_desk.h"
#include "standin_process.h"
#include "ui/navigation/navigator.h"
#include "view_bench.h"
#include "views/signin/gateway_sign_in_model.h"

#include "views/view_plugins.h"
// Drives whole installations against a separate gateway process, each with its own store folder
// below one temporary directory. The fixture's open builds the container, installs the shell root,
// starts the session and waits for it to be ready before it loads the gate. After that a test acts
// through the screens or the session and calls pump, which lets real answers arrive while virtual
// time moves on. A second device is just another container on the same scheduler, so one pump
// serves both sides.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::views::test {
namespace {

using namespace std::chrono_literals;

// One installation: its own store folder, a profile library that only keeps the profiles.
std::vector<state::Override> installation(const std::string& folder,
                                          std::vector<state::Override> more = {}) {
  // The folder decides which installation this is: two calls with different folders share no
  // stored session.
  auto client = deskGatewayClient(folder);
  auto overrides = std::vector<state::Override>{
      gatewayClientProvider.overrideWithValue(client),
      profilesProvider.overrideWithValue(ProfileList{}),
      gatewayProfileLibraryProvider.overrideWith([](state::Ref& ref) {
        // The callbacks below run long after this function has returned, so they keep the
        // container's address and not the ref. They must not be called once the container is gone.
        state::Container* c = &ref.container();
        auto library = std::make_shared<GatewayProfileLibrary>();
        library->profiles = [c] { return c->read(profilesProvider); };
        // An update also inserts: the profile with the same id is taken out and the new one goes
        // to the end. With ids 1, 2, 3, an update of 1 leaves 2, 3, 1, and an id never appears
        // twice.
        library->update = [c](Profile p) {
          ProfileList list = c->read(profilesProvider);
          // The old entry has to go before the push below, because the comparison reads p.id and
          // the push moves p away.
          std::erase_if(list, [&](const Profile& q) { return q.id == p.id; });
          list.push_back(std::move(p));
          // The list edited here is a copy, so the change takes effect only when it is set through
          // the notifier.
          c->notifier(profilesProvider).setValue(list);
          return async::makeReadyFuture();
        };
        // An id that is not in the list leaves it as it was and still counts as success.
        library->remove = [c](std::int64_t id) {
          ProfileList list = c->read(profilesProvider);
          std::erase_if(list, [&](const Profile& q) { return q.id == id; });
          c->notifier(profilesProvider).setValue(list);
          return async::makeReadyFuture();
        };
        return std::shared_ptr<const GatewayProfileLibrary>(std::move(library));
      }),
  };
  for (auto& o : more) overrides.push_back(std::move(o));
  return overrides;
}

class GateEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test works without its folder.
    ASSERT_TRUE(dir.isValid());
    isolateDesk(dir.path());
    // The messenger is global to the process, so the earlier one is kept and put back in TearDown.
    previous_ = globalState().messenger;
    globalState().messenger = &shown;
    standin = std::make_unique<StandinProcess>(dir.path());
  }
  void TearDown() override {
    // The order matters: the view goes first, as its pages reach the shell root through the
    // engine, then the root, and the gateway process only after those that talk to it. The
    // messenger is put back last, so a late alert still lands in shown.
    fixture.reset();
    root.reset();
    standin.reset();
    globalState().messenger = previous_;
  }

  // The name becomes the store folder below the temporary directory, and the extra overrides come
  // after the installation's own.
  void open(const std::string& name, std::vector<state::Override> more = {}) {
    fixture = std::make_unique<tw::test::ViewFixture>(
        installation(dir.path().toStdString() + "/" + name, std::move(more)), QSize(900, 640));
    // The shell's pages ask the root for its dialogs, as in the run.
    ShellRoot::Parts parts;
    parts.tipDialog = &dialogs;
    root = std::make_unique<ShellRoot>(fixture->container(), parts);
    // The root is installed before the gate is loaded, so the pages find it from their first
    // binding on.
    ShellRoot::install(&fixture->engine(), root.get());
    // The future is dropped because the outcome is read from the session's state on the next line.
    session().start().ignore();
    // Waiting for ready before the load means the tests meet the sign-in card or the shell and not
    // the loading page.
    ASSERT_TRUE(pump([&] { return state().ready; }));
    ASSERT_TRUE(fixture->load(kGateRoot));
    fixture->settle();
  }
  GatewaySession& session() { return fixture->container().notifier(gatewaySessionProvider); }
  const GatewaySessionState& state() { return fixture->container().read(gatewaySessionProvider); }
  GatewaySignInModel* model() {
    // The search climbs from the card until an item's model property holds the sign-in model; a
    // property that is missing or of another type converts to null and is passed over. With no
    // card on screen, as when signed in, the result is null.
    for (QQuickItem* p = fixture->find("loginCard"); p; p = p->parentItem())
      if (auto* m = p->property("model").value<GatewaySignInModel*>()) return m;
    return nullptr;
  }
  // Real answers on the event loop while virtual time moves on, up to a wall-clock bound.
  template <class Pred>
  bool pump(Pred done, std::chrono::milliseconds limit = 30s) {
    return fixture->pumpUntil(done, limit, 48ms, 2ms);
  }
  bool showsShell() {
    // Either the real home page or its placeholder counts as the shell. The placeholder is matched
    // by the start of its class name, because QML adds a generated suffix to the names of its
    // types.
    return fixture->find("homePage") != nullptr || fixture->findWhere([](QQuickItem* i) {
      return QString(i->metaObject()->className()).startsWith("GatewayHomePlaceholder");
    }) != nullptr;
  }
  // The account's values come from what the running process reports, so they are not repeated in
  // the tests.
  std::string demo(const char* key) { return standin->info()["demo"][key].get<std::string>(); }

  QTemporaryDir dir;
  std::unique_ptr<StandinProcess> standin;
  std::unique_ptr<tw::test::ViewFixture> fixture;
  TipDialog dialogs;
  std::unique_ptr<ShellRoot> root;
  Shown shown;

 private:
  UserMessenger* previous_ = nullptr;
};

TEST_F(GateEndToEnd, TheDemoAccountSignsInShowsTheShellAndASignOutTheSignInScreen) {
  open("desk");
  ASSERT_TRUE(fixture->find("loginCard"));
  typeInto(*fixture, fixture->find("identifierField"), QString::fromStdString(demo("identifier")));
  typeInto(*fixture, fixture->find("passwordField"), QString::fromStdString(demo("password")));
  press(*fixture, fixture->find("loginButton"));
  // On failure the alerts are printed, since a refused login shows its cause there.
  ASSERT_TRUE(pump([&] { return state().signedIn; })) << ::testing::PrintToString(shown.alerts);
  fixture->settle();
  EXPECT_FALSE(fixture->find("loginCard"));
  EXPECT_TRUE(showsShell());
  // Signing in must also leave the gateway's profile in the library, not only switch the screen.
  EXPECT_TRUE(findGatewayProfile(fixture->container().read(profilesProvider)));
  // The shell's first page fades in over its first frames.
  fixture->advance(600ms);
  fixture->screenshot("signed-in");

  // A page above the home page, as the account page opens the notices.
  auto* navigator = qobject_cast<ui::Navigator*>(fixture->find("rootNavigator"));
  ASSERT_TRUE(navigator);
  // The engine is the parent and owns the component, so it stays alive while the navigator shows
  // the page.
  auto* page = new QQmlComponent(&fixture->engine(), &fixture->engine());
  // The object name given here is what the test later uses to see whether the page is open or
  // gone.
  page->setData(
      "import Tarnwick.Views.Gate\nimport Tarnwick.Views.Notices\nimport "
      "Tarnwick.Views.Signin\nNoticesView { objectName: 'openPage' }\n",
      QUrl());
  ASSERT_TRUE(navigator->push(page));
  fixture->advance(600ms);
  ASSERT_TRUE(fixture->find("openPage"));

  session().signOut().ignore();
  ASSERT_TRUE(pump([&] { return !state().signedIn; }));
  fixture->advance(600ms);
  // The pushed page made the depth 2; the sign-out must bring the navigator back to its first
  // page, so that nothing of the signed-in user stays above the sign-in screen.
  EXPECT_EQ(navigator->depth(), 1);
  EXPECT_FALSE(fixture->find("openPage"));
  EXPECT_FALSE(showsShell());
  EXPECT_TRUE(fixture->find("loginCard"));
  fixture->screenshot("signed-out");
  // The banner exists on the card but stays hidden here; it is shown when the session ended for
  // another reason, such as being revoked.
  EXPECT_FALSE(fixture->find("reasonBanner")->isVisible()) << "the user's own sign-out";
  // The screen may offer the demo account for resuming or offer none; any other name fails.
  EXPECT_TRUE(model()->resumableName() == "demo" || model()->resumableName().isEmpty());
}

TEST_F(GateEndToEnd, AnActivationCodeFromTheCodeTabSignsIn) {
  open("desk");
  model()->selectMethod("code");
  fixture->settle();
  // As a store writes it, in lower case with a space.
  QString code =
      QString::fromStdString(standin->info()["demo"]["activation_codes"][0].get<std::string>());
  // A code written ABCD-1111 would be typed as abcd 1111, so the sign-in passes only if letter
  // case and separator do not matter.
  code = code.toLower().replace('-', ' ');
  typeInto(*fixture, fixture->find("activationCodeField"), code);
  press(*fixture, fixture->find("activateButton"));
  ASSERT_TRUE(pump([&] { return state().signedIn; })) << ::testing::PrintToString(shown.alerts);
  fixture->settle();
  EXPECT_TRUE(showsShell());
}

TEST_F(GateEndToEnd, ATvShowsACodeThatASignedInPhoneApproves) {
  // The override alone makes this installation a TV, and the sign-in screen then starts on the QR
  // method with no tab chosen.
  open("tv", {gatewayIsTvProvider.overrideWithValue(true)});
  EXPECT_EQ(model()->method(), "qr");
  QQuickItem* code = fixture->find("tvUserCode");
  ASSERT_TRUE(code);
  // The code's item exists before the gateway has answered, so the test waits for its text and not
  // just for the item.
  ASSERT_TRUE(
      pump([&] { return code->isVisible() && !code->property("text").toString().isEmpty(); }));
  EXPECT_TRUE(fixture->find("tvQrCode")->isVisible());
  fixture->screenshot("tv-code");
  // The screen shows the code in groups with a dash, while the approval takes the bare characters.
  const std::string userCode = code->property("text").toString().remove('-').toStdString();

  // The phone: another installation on the same loop, signed in with the demo account.
  state::Container phone(installation(dir.path().toStdString() + "/phone"), fixture->scheduler());
  auto& phoneSession = phone.notifier(gatewaySessionProvider);
  phoneSession.start().ignore();
  auto login = phoneSession.login(demo("identifier"), demo("password"));
  // Waiting for ready and then checking for a value tells a timeout from a refused login.
  ASSERT_TRUE(pump([&] { return login.isReady(); }));
  ASSERT_TRUE(login.hasValue());
  auto approval = phoneSession.approveTv(userCode);
  ASSERT_TRUE(pump([&] { return approval.isReady(); }));
  ASSERT_TRUE(approval.hasValue());

  // The TV learns of the approval only when it next asks the gateway, hence the longer limit.
  ASSERT_TRUE(pump([&] { return state().signedIn; }, 60s));
  fixture->settle();
  EXPECT_TRUE(showsShell());
}

TEST_F(GateEndToEnd, ADeviceLoginLinkOnASignedInDeskLogsTheTvInThroughTheGate) {
  open("desk");
  auto login = session().login(demo("identifier"), demo("password"));
  ASSERT_TRUE(pump([&] { return login.isReady(); }));
  ASSERT_TRUE(login.hasValue());
  fixture->settle();

  // The TV: another installation on the same loop, showing its code.
  state::Container tv(installation(dir.path().toStdString() + "/tv"), fixture->scheduler());
  auto& tvSession = tv.notifier(gatewaySessionProvider);
  tvSession.start().ignore();
  ASSERT_TRUE(pump([&] { return tv.read(gatewaySessionProvider).ready; }));
  auto flow = tvSession.tvLoginFlow();
  std::string userCode;
  bool approved = false;
  // The callback writes into locals of this test, so the flow has to be ended before the body
  // returns, as the last lines do.
  auto running = flow->run([&](const gateway::TvLoginState& s) {
    if (const auto* waiting = std::get_if<gateway::TvLoginWaiting>(&s))
      userCode = waiting->grant.userCode;
    if (std::holds_alternative<gateway::TvLoginApproved>(s)) approved = true;
    return true;
  });
  ASSERT_TRUE(pump([&] { return !userCode.empty(); }));
  // A code that cannot be normalized becomes the empty string, and the length check below then
  // fails and prints the raw code.
  const std::string code = gateway::normalizeCode(userCode).value_or("");
  ASSERT_EQ(code.size(), 8u) << userCode;

  // The link as the shell hands it on: the root's question, then the gate's approval.
  std::vector<std::string> questions, infos;
  GatewayLinkUi ui;
  ui.showInfo = [&](const std::string& text) { infos.push_back(text); };
  ui.showAlert = [&](const std::string&, const std::string& text) { infos.push_back(text); };
  // The question is answered with yes at once; its title is kept to prove that the user was asked.
  ui.confirm = [&](const std::string& title, const std::string&) {
    questions.push_back(title);
    return async::makeReadyFuture(true);
  };
  auto handled = handleGatewayLink(fixture->container(), gateway::DeviceLoginLink{code}, ui);
  ASSERT_TRUE(pump([&] { return handled.isReady(); }));
  // Exactly one question is expected, so asking twice would fail as well.
  EXPECT_EQ(questions, std::vector<std::string>{"Log in a TV"});
  // The notice goes through the link's own UI, which the shell shows as a toast.
  EXPECT_NE(std::find(infos.begin(), infos.end(), "The TV is logged in."), infos.end())
      << ::testing::PrintToString(infos) << ::testing::PrintToString(shown.alerts);
  ASSERT_TRUE(pump([&] { return approved; }, 60s));
  // Cancelling and then waiting for the run to finish keeps a late state change from writing into
  // locals that no longer exist.
  flow->cancel();
  pump([&] { return running.isReady(); });
}

TEST_F(GateEndToEnd, TheNoticesOfTheServiceAreListedAndOneOpens) {
  open("desk");
  auto login = session().login(demo("identifier"), demo("password"));
  ASSERT_TRUE(pump([&] { return login.isReady(); }));
  ASSERT_TRUE(login.hasValue());
  // The notices page takes the gate's place in the window. The session lives in the container, so
  // the login made above still holds for it.
  ASSERT_TRUE(fixture->load(R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Gate
import Tarnwick.Views.Notices
import Tarnwick.Views.Signin
Navigator {
    initialPage: Component { NoticesView {} }
}
)"));
  ASSERT_TRUE(pump([&] { return fixture->find("notice_n-3") != nullptr; }));
  QQuickItem* row = fixture->find("notice_n-3");
  EXPECT_EQ(row->property("title").toString(), "New Tokyo line");
  // The last 28 characters are exactly the summary's length; what the subtitle puts before it is
  // not checked.
  EXPECT_EQ(row->property("subtitle").toString().right(28), "Tokyo 01 is open for gaming.");
  fixture->screenshot("notices");
  // For review: dark, mirrored and compact.
  fixture->setDark(true);
  fixture->advance(300ms);
  fixture->screenshot("notices");
  fixture->setRightToLeft(true);
  fixture->advance(100ms);
  fixture->screenshot("notices");
  // The first size is kept so that the click and the last screenshot happen in the normal layout
  // again.
  const QSize size = fixture->window().size();
  fixture->setDark(false);
  fixture->setRightToLeft(false);
  fixture->resize(QSize(360, 640));
  fixture->advance(300ms);
  fixture->screenshot("notices-compact");
  fixture->resize(size);
  fixture->advance(300ms);
  fixture->click(row);
  // The body appears only after the page has opened and its text has arrived, so the test looks
  // the item up anew on each turn and allows for null.
  ASSERT_TRUE(pump([&] {
    QQuickItem* body = fixture->find("noticeBody");
    return body && body->property("text").toString().startsWith("Tokyo 01 runs");
  }));
  fixture->advance(600ms);
  fixture->screenshot("notice");
}

}  // namespace
}  // namespace tw::views::test
