// Support and invitations end to end against the loopback gateway process: the demo account
// opens an inquiry from the form, support answers through the service's control, the list shows
// the answer's badge and the thread the staff message, the user replies and closes it; then the
// invitation page shows the account's code and copies it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <filesystem>

#include "../views_gate/isolated_desk.h"
#include "../views_gate/standin_process.h"
#include "../views_gate/view_bench.h"
#include "actions/action_ports.h"
#include "base/app_path.h"
#include "gateway/gateway_deployment.h"
#include "gateway/io_gateway_transport.h"
#include "l10n/app_localizations.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "support/view_fixture.h"

#include "views/view_plugins.h"
// Runs the support and invitation pages against a separate gateway process, so answers arrive in
// real time and the tests wait by pumping the fixture until a condition holds. SetUp() starts the
// process, builds the fixture and signs the demo account in; open() then swaps pages within that
// signed-in container. The tests work from both ends: clicks and typing on the page, and control()
// to act as support and to read what the service stored. The plugin is imported outside the
// namespaces because the macro refers to a global symbol.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::support::test {
namespace {

using namespace std::chrono_literals;
using gateway::Json;

// The root navigator with the page first and the popup layer above it.
QByteArray host(const char* page) {
  // The page's type name is pasted into the component: "SupportView" gives "Component {
  // SupportView {} }". It must be a type from one of the modules imported here.
  return QByteArray(R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Invite
import Tarnwick.Views.Support
Item {
    Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }
    Navigator {
        objectName: "nav"
        anchors.fill: parent
        initialPage: Component { )") +
         page + R"( {} }
    }
    PopupLayer { anchors.fill: parent }
}
)";
}

using Shown = views::test::ShownTexts;

class SupportEndToEnd : public ::testing::Test {
 protected:
  // The order matters: the desk is isolated in the temporary folder before the process starts
  // there, and the process runs before the fixture's session looks for it.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    views::test::isolateDesk(dir.path());
    previous_ = globalState().messenger;
    globalState().messenger = &shown;
    standin = std::make_unique<views::test::StandinProcess>(dir.path());

    const std::string folder = dir.path().toStdString() + "/desk";
    auto ports = std::make_shared<ActionPorts>();
    // The copy action writes to a string of the test, so the system's clipboard stays untouched
    // and the copied text can be compared.
    ports->desktop.setClipboard = [this](const std::string& text) { clipboard = text; };
    fixture = std::make_unique<tw::test::ViewFixture>(
        std::vector<state::Override>{
            gatewayClientProvider.overrideWithValue(views::test::deskGatewayClient(folder)),
            profilesProvider.overrideWithValue(ProfileList{}),
            gatewayProfileLibraryProvider.overrideWith([](state::Ref& ref) {
              state::Container* c = &ref.container();
              auto library = std::make_shared<GatewayProfileLibrary>();
              library->profiles = [c] { return c->read(profilesProvider); };
              // Works on a copy of the list and sets it back as a whole, so the provider sees a
              // new value. The profile is appended without a search for an earlier one with the
              // same id.
              library->update = [c](Profile p) {
                ProfileList list = c->read(profilesProvider);
                list.push_back(std::move(p));
                c->notifier(profilesProvider).setValue(list);
                return async::makeReadyFuture();
              };
              library->remove = [](std::int64_t) { return async::makeReadyFuture(); };
              return std::shared_ptr<const GatewayProfileLibrary>(std::move(library));
            }),
            actionPortsProvider.overrideWithValue(std::shared_ptr<const ActionPorts>(ports))},
        QSize(900, 700));
    auto& session = fixture->container().notifier(gatewaySessionProvider);
    // The future is dropped; that the session has started is read from its state instead.
    session.start().ignore();
    ASSERT_TRUE(pump([&] { return state().ready; }));
    auto login = session.login(demo("identifier"), demo("password"));
    ASSERT_TRUE(pump([&] { return login.isReady(); }));
    // A finished login may still have been refused, so the state is checked too, and a failure
    // prints the messages the user would have seen.
    ASSERT_TRUE(state().signedIn) << ::testing::PrintToString(shown.texts);
  }
  void TearDown() override {
    // The test framework also calls TearDown() after a SetUp() that stopped early, when there may
    // be no fixture yet. The view and its container go before the process they talk to.
    if (fixture) fixture->unload();
    fixture.reset();
    standin.reset();
    globalState().messenger = previous_;
  }

  // Reads the container at each call, so a condition that is pumped sees the current state and not
  // the one it began with.
  const GatewaySessionState& state() { return fixture->container().read(gatewaySessionProvider); }
  std::string demo(const char* key) { return standin->info()["demo"][key].get<std::string>(); }
  // Keeps the fixture running until the condition holds or the limit is over, and returns whether
  // it held. The condition is evaluated again and again, so it must bear being repeated.
  template <class Pred>
  bool pump(Pred done, std::chrono::milliseconds limit = 30s) {
    return fixture->pumpUntil(done, limit, 48ms, 2ms);
  }
  bool open(const char* page) {
    // Only the view is replaced. The container stays with the fixture, and with it the login,
    // while the new page builds its items afresh.
    fixture->unload();
    QQuickItem* view = fixture->load(host(page));
    fixture->advance(300ms);
    return view != nullptr;
  }
  QQuickItem* waitFor(const QString& name) {
    QQuickItem* found = nullptr;
    pump([&] {
      // The item is looked up anew in each round, because it may not exist until an answer has
      // arrived.
      found = fixture->find(name);
      return found && found->isVisible();
    });
    return found;
  }
  // Talks to the service's control side, past the app's own client. Without a body it sends a GET,
  // such as "/state"; with one, a POST with the body as JSON. Text that can't be decoded gives a
  // null Json.
  Json control(const std::string& path, const Json& body = nullptr) {
    gateway::IoGatewayTransportOptions o;
    o.userAgent = "Tarnwick/v1.0.0 e2e Platform/macos";
    // The transport is a separate one, so it needs the extra certificates of the deployment itself
    // to accept the local service.
    o.extraCaCertificates = gateway::GatewayDeployment::fromEnvironment().extraCaCertificates();
    gateway::IoGatewayTransport transport(o);
    gateway::GatewayRequest r;
    r.method = body.is_null() ? "GET" : "POST";
    r.url = standin->info()["base_url"].get<std::string>() + "/_control" + path;
    r.headers = {{"X-Control-Token", standin->info()["control_token"].get<std::string>()},
                 {"Content-Type", "application/json"}};
    if (!body.is_null()) r.body = body.dump();
    auto answer = transport.send(r);
    // The answer arrives through the event loop, so the fixture is pumped here as well.
    EXPECT_TRUE(pump([&] { return answer.isReady(); }));
    EXPECT_EQ(answer.value().status(), 200) << path;
    return gateway::decodeJson(answer.value().body()).value_or(Json());
  }

  // Declared first and therefore destroyed last, so the folder is still there while the other
  // members go.
  QTemporaryDir dir;
  std::unique_ptr<views::test::StandinProcess> standin;
  std::unique_ptr<tw::test::ViewFixture> fixture;
  Shown shown;
  std::string clipboard;

 private:
  UserMessenger* previous_ = nullptr;
};

TEST_F(SupportEndToEnd, AnInquiryGetsSupportsAnswerWithItsBadgeThenAReplyAndTheClose) {
  ASSERT_TRUE(open("SupportView"));
  QQuickItem* compose = waitFor("supportEmpty");
  ASSERT_TRUE(compose) << "a new account has no inquiry yet";
  fixture->click(fixture->button(currentAppLocalizations()->supportNew()));
  fixture->advance(800ms);
  ASSERT_TRUE(fixture->find("newInquiryForm"));
  views::test::typeInto(*fixture, fixture->find("supportSubjectField"), "Line drops hourly");
  views::test::typeInto(*fixture, fixture->find("supportMessageField"), "Since Monday.");
  // Attaching is on when the form opens, so one click switches it off, which the model's "attach"
  // confirms.
  fixture->click(fixture->find("supportAttachRow"));
  QObject* form = fixture->find("newInquiryForm")->property("model").value<QObject*>();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->property("attach").toBool());
  // Calls the form's function by its name, without going through a button.
  QMetaObject::invokeMethod(fixture->find("newInquiryForm"), "submit");

  // The sheet closes with the new ticket and its thread opens.
  ASSERT_TRUE(waitFor("supportThreadView")) << ::testing::PrintToString(shown.texts);
  ASSERT_TRUE(waitFor("supportReplyField"));

  const Json tickets = control("/state")["tickets"];
  ASSERT_EQ(tickets.size(), 1u);
  const std::string id = tickets[0]["id"].get<std::string>();
  EXPECT_EQ(tickets[0]["subject"], "Line drops hourly");
  EXPECT_TRUE(tickets[0]["messages"][0]["attachments"].empty()) << "diagnostics were switched off";
  control("/tickets/reply", {{"ticket_id", id}, {"message", "Please try line 2."}});

  // Coming back to the list loads it afresh: the answer's badge shows.
  ASSERT_TRUE(open("SupportView"));
  QQuickItem* row = waitFor(QString::fromStdString("ticket_" + id));
  ASSERT_TRUE(row);
  // The row may first appear without the answer, so its subtitle is awaited before the badge is
  // looked for.
  ASSERT_TRUE(
      pump([&] { return row->property("subtitle").toString().startsWith("Support replied"); }));
  QQuickItem* badge = fixture->findWhere([row](QQuickItem* i) {
    if (i->objectName() != "ticketBadge") return false;
    // Walks up from the badge to see whether it sits inside this ticket's row; a badge of another
    // row would not count.
    for (QQuickItem* p = i; p; p = p->parentItem())
      if (p == row) return true;
    return false;
  });
  ASSERT_TRUE(badge);
  EXPECT_TRUE(badge->isVisible());
  fixture->screenshot("support-answered");

  fixture->click(row);
  // Message 0 is the user's inquiry and message 1 the answer. Its id comes from the service, as
  // the bubbles are named after the message ids.
  QQuickItem* staff = waitFor(
      "bubble_" + QString::fromStdString(
                      control("/state")["tickets"][0]["messages"][1]["id"].get<std::string>()));
  ASSERT_TRUE(staff);
  // The staff's answer is drawn inside the staff's bubble.
  EXPECT_EQ(fixture->findWhere([staff](QQuickItem* i) {
    if (i->objectName() != "bubbleBody" || i->property("text").toString() != "Please try line 2.")
      return false;
    for (QQuickItem* up = i->parentItem(); up; up = up->parentItem())
      if (up == staff) return true;
    return false;
  }) != nullptr,
            true);
  fixture->screenshot("support-thread-answered");

  views::test::typeInto(*fixture, fixture->find("supportReplyField"), "Line 2 holds, thanks.");
  fixture->click(fixture->find("supportSendReply"));
  // Three messages are the inquiry, the answer and this reply. Each check asks the service again,
  // and control() pumps while it waits, so the pumping is nested here. The empty field shows that
  // the page has taken the success up as well.
  ASSERT_TRUE(pump([&] {
    return control("/state")["tickets"][0]["messages"].size() == 3 &&
           fixture->find("supportReplyField")->property("text").toString().isEmpty();
  }));

  // Close inquiry asks first; only the confirm closes it.
  QObject* thread = fixture->find("supportThreadView");
  QMetaObject::invokeMethod(thread, "askClose");
  fixture->advance(600ms);
  QQuickItem* confirm = waitFor("portQuestionConfirm");
  ASSERT_TRUE(confirm);
  fixture->click(confirm);
  ASSERT_TRUE(waitFor("supportClosedNote"));
  // The note shows the page's side of the closing; this asks the service whether it holds the
  // ticket as closed too.
  EXPECT_EQ(control("/state")["tickets"][0]["status"], "closed");
  EXPECT_FALSE(fixture->find("supportReplyField")->isVisible());
  fixture->screenshot("support-closed");
}

TEST_F(SupportEndToEnd, TheInvitationPageShowsTheAccountsCodeAndCopiesIt) {
  ASSERT_TRUE(open("InviteView"));
  QQuickItem* code = waitFor("inviteCodeText");
  ASSERT_TRUE(code) << ::testing::PrintToString(shown.texts);
  const QString shownCode = code->property("text").toString();
  EXPECT_FALSE(shownCode.isEmpty());
  EXPECT_TRUE(fixture->find("inviteQr")->isVisible());
  fixture->click(fixture->find("inviteCopyCode"));
  // The code is compared with what the page displays, so the test needs no fixed code. No pumping
  // comes in between: the copy happens within the click.
  EXPECT_EQ(clipboard, shownCode.toStdString());
  EXPECT_NE(std::find(shown.texts.begin(), shown.texts.end(), "Copied successfully"),
            shown.texts.end());
  fixture->screenshot("invite-demo");
}

}  // namespace
}  // namespace tw::support::test
