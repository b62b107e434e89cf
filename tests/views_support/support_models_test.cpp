// The support pages' models over the fake gateway on virtual time: the rows of the list, the
// new-inquiry form's checks and send, and the thread's reply and close.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "providers/gateway/gateway_support_holders.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "ticket_desk.h"
#include "views/support/new_inquiry_model.h"
#include "views/support/support_list_model.h"
#include "views/support/support_rows.h"
#include "views/support/support_thread_model.h"
#include "views/shared/home_actions.h"

namespace tw::support::test {
namespace {

using tw::test::RecordingViewHost;
using tw::testing::GatewayFixture;
using tw::testing::Json;
using tw::testing::TicketDesk;
using tw::views::PageId;

// Collects the text of error notifiers and alerts in one list, so a test can count how often the
// user was told something. An alert's title is dropped, and plain notifiers and failure lists
// leave no trace, so alerts holds only texts shown through those two calls.
struct Shown : UserMessenger {
  std::vector<std::string> alerts;
  void showErrorNotifier(const std::string& text) override { alerts.push_back(text); }
  void showNotifier(const std::string&) override {}
  void showAlert(const std::string&, const std::string& text) override { alerts.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

// Parsing from JSON lets each case name just the fields it is about and leave the rest to what
// fromJson makes of an absent field.
gateway::GatewayTicket ticketOf(Json j) { return gateway::GatewayTicket::fromJson(j); }

TEST(SupportRows, ATicketRowShowsItsStatusItsDayAndTheBadgeOnlyWhileOpenAndAnswered) {
  // The expected subtitles are English literals, so the locale is loaded before the localizations
  // are fetched.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const auto l10n = currentAppLocalizations();
  struct Case {
    Json ticket;
    std::string subtitle;
    bool badge;
  };
  const std::vector<Case> cases = {
      {{{"status", "open"}, {"reply_status", "waiting"}}, "Waiting for support", false},
      {{{"status", "open"}, {"reply_status", "replied"}, {"created_at", "2026-12-01T08:00:00Z"}},
       "Support replied · \u20662026-12-01\u2069",
       true},
      // The update time wins over the creation time.
      {{{"status", "open"},
        {"created_at", "2026-12-01T08:00:00Z"},
        {"updated_at", "2026-12-03T08:00:00Z"}},
       "Waiting for support · \u20662026-12-03\u2069",
       false},
      // Closed after an answer: no badge, and the status says closed.
      {{{"status", "closed"}, {"reply_status", "replied"}}, "Closed", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticket.dump());
    // The case is const, so the id and subject that every row shares go onto a copy.
    Json j = c.ticket;
    j["id"] = "t";
    j["subject"] = "No internet";
    const TicketRow row = ticketRowOf(ticketOf(j), *l10n);
    EXPECT_EQ(row.subtitle, c.subtitle);
    EXPECT_EQ(row.badge, c.badge);
    EXPECT_EQ(row.subject, "No internet");
  }
}

TEST(SupportRows, BubblesComeNewestFirstWithWhoWroteThemAndTheirFileNames) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  // The ticket lists its messages oldest first, "a" then "b", and the rows must come out reversed.
  // Message "b" has no created_at, so its header is the bare "Support" with no day after it, while
  // the desk's message carries one.
  const auto ticket =
      ticketOf({{"id", "t"},
                {"messages",
                 {TicketDesk::message("a", "It drops", false,
                                      Json::array({{{"id", "f"}, {"filename", "diag.txt.gz"}}})),
                  {{"id", "b"}, {"body", "Try line 2"}, {"from", "staff"}}}}});
  const auto rows = bubbleRowsOf(ticket, *currentAppLocalizations());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, "b");
  EXPECT_EQ(rows[0].header, "Support");
  EXPECT_FALSE(rows[0].own);
  EXPECT_EQ(rows[1].header, "Me · \u20662026-12-01\u2069");
  EXPECT_TRUE(rows[1].own);
  EXPECT_EQ(rows[1].attachments, std::vector<std::string>{"diag.txt.gz"});
}

// Signs in to the fake gateway and routes what the user is told into shown for the life of one
// test. The messenger sits in global state, so it has to be put back afterwards or later tests
// would call into a destroyed object.
class SupportModels : public ::testing::Test, public GatewayFixture {
 protected:
  // The members are already built when this body runs, so desk and shown exist before signIn. The
  // messenger is swapped first, which is why notices from signing in can land in shown.alerts; a
  // test that counts alerts clears them beforehand.
  SupportModels() {
    previousMessenger_ = globalState().messenger;
    globalState().messenger = &shown;
    signIn();
  }
  // The body runs before shown is destroyed and before the gateway base is torn down, so nothing
  // in that teardown can reach a dead messenger.
  ~SupportModels() override { globalState().messenger = previousMessenger_; }

  // Counts the POST requests to exactly this path. Method matters because /v1/tickets serves both
  // loading the list and opening a ticket; count() on the same path is used for the loads.
  std::size_t posts(const std::string& path) const {
    return static_cast<std::size_t>(std::count_if(
        gateway->seen.begin(), gateway->seen.end(), [&](const tw::testing::SeenRequest& s) {
          return s.path == path && s.request.method == "POST";
        }));
  }
  // Moves virtual time on by one second, so that pending answers and the work they trigger are
  // done before the next check, with no real waiting.
  void run() { scheduler.advance(async::Duration(std::chrono::seconds(1))); }

  TicketDesk desk{*this};
  Shown shown;

 private:
  UserMessenger* previousMessenger_ = nullptr;
};

TEST_F(SupportModels, TheListGoesFromLoadingToItsTicketsOrEmptyOrTheFailureThatRetries) {
  {
    // With answers held back, the Loading state can be seen; without the hold it would depend on
    // how soon the answer came.
    gateway->hold = true;
    SupportListModel list(container.get());
    EXPECT_EQ(list.state(), SupportListModel::State::Loading);
    gateway->hold = false;
    gateway->releaseAll();
    run();
    EXPECT_EQ(list.state(), SupportListModel::State::Empty);
  }
  // The list is let go once nobody watches it, so the next page loads it afresh.
  run();
  desk.tickets = Json::array({{{"id", "tk-2"}, {"subject", "Slow"}, {"status", "open"}},
                              {{"id", "tk-1"}, {"subject", "Old"}, {"status", "closed"}}});
  // The desk's own answer is copied before the refusal replaces it, so the retry below can succeed
  // against the same tickets.
  const auto deskAnswer = answers["/v1/tickets"];
  answers["/v1/tickets"] = [](const tw::testing::SeenRequest&) {
    return tw::testing::refusal(503, "MAINTENANCE");
  };
  SupportListModel list(container.get());
  run();
  EXPECT_EQ(list.state(), SupportListModel::State::Failed);
  EXPECT_EQ(list.failureText().toStdString(),
            currentAppLocalizations()->gatewayErrorMaintenance().toStdString());
  answers["/v1/tickets"] = deskAnswer;
  // Putting the answer back does not change the model by itself; the failed load is repeated by
  // this call.
  list.retry();
  run();
  ASSERT_EQ(list.state(), SupportListModel::State::Loaded);
  ASSERT_EQ(list.rowModel().rowCount(), 2);
  // The rows keep the order the service gave, so tk-2 stays first, and each row's key is its
  // ticket id.
  EXPECT_EQ(list.rowModel().data(list.rowModel().index(0), SupportListModel::RowModel::keyRole()),
            "tk-2");
  EXPECT_TRUE(list.ticket("tk-1").isValid());
  // An unknown id gives an invalid QVariant, which a caller can test before it opens anything.
  EXPECT_FALSE(list.ticket("nope").isValid());

  // A row's thread opens by id on its ticket; the new inquiry's sheet over this list.
  RecordingViewHost host(*container, {PageId::SupportThread, PageId::SupportInquiry});
  list.openThread("tk-1");
  // Three calls but two pages expected below: an id that is not in the list opens nothing.
  list.openThread("nope");
  list.startInquiry();
  ASSERT_EQ(host.pages(), (std::vector<PageId>{PageId::SupportThread, PageId::SupportInquiry}));
  EXPECT_EQ(host.shown[0].args.key, "tk-1");
  ASSERT_TRUE(host.shown[0].args.ticket);
  EXPECT_EQ(host.shown[0].args.ticket->id, "tk-1");
  // The sheet receives the list model itself, the same object that a form takes as its "list"
  // property in the sending test.
  EXPECT_EQ(host.shown[1].args.model, &list);
}

TEST_F(SupportModels, AFormThatIsBlankOrTooLongSaysWhyAndSendsNothing) {
  const auto l10n = currentAppLocalizations();
  struct Case {
    QString subject, message, error;
  };
  // The caps are inclusive, so each too-long case is one character over. In the last case the raw
  // subject is kSubjectCap + 4 characters, yet it must pass once trimmed. Its message is too long
  // on purpose: getting the message's error shows that the subject check was passed, and nothing
  // is sent.
  const std::vector<Case> cases = {
      {"", "It drops", l10n->supportFillIn()},
      {"   ", "It drops", l10n->supportFillIn()},
      {"No internet", " \n ", l10n->supportFillIn()},
      {QString(kSubjectCap + 1, 'x'), "It drops", l10n->supportSubjectTooLong(kSubjectCap)},
      {"No internet", QString(kMessageCap + 1, 'x'), l10n->supportMessageTooLong(kMessageCap)},
      // Spaces around a full-length subject are not counted.
      {"  " + QString(kSubjectCap, 'x') + "  ", QString(kMessageCap + 1, 'y'),
       l10n->supportMessageTooLong(kMessageCap)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject.left(20).toStdString() + " / " + c.message.left(20).toStdString());
    // A fresh form for each case, so no error text carries over from the one before.
    NewInquiryModel form(container.get());
    form.setSubject(c.subject);
    form.setMessage(c.message);
    form.send();
    run();
    EXPECT_EQ(form.errorText(), c.error);
    EXPECT_FALSE(form.busy());
    // The checks work on trimmed text but leave the fields as typed, outer spaces included.
    EXPECT_EQ(form.subject(), c.subject);
    EXPECT_EQ(form.message(), c.message);
  }
  // Counted after the loop, so one post from any of the cases would fail it.
  EXPECT_EQ(posts("/v1/tickets"), 0u);
}

TEST_F(SupportModels, SendingOpensTheTicketWithTheDiagnosticsOnlyWhenAskedAndReloadsTheList) {
  gateway::DiagnosticAttachment bundle{"tarnwick-diag.txt.gz", "application/gzip", "xyz"};
  // The child container replaces the diagnostics bundle with a fixed one that is ready at once, so
  // the file name can be checked. The form, the list and the view host all have to use scoped
  // rather than the fixture's container to see it.
  state::Container scoped(*container, {diagnosticBundleProvider.overrideWith([bundle](state::Ref&) {
    return async::makeReadyFuture(std::make_shared<const gateway::DiagnosticAttachment>(bundle));
  })});
  SupportListModel list(&scoped);
  run();
  for (bool attach : {false, true}) {
    SCOPED_TRACE(attach);
    // Each round starts with no inquiry on the desk, so the ticket found afterwards is the one
    // this round made.
    desk.tickets = Json::array();
    NewInquiryModel form(&scoped);
    // Set by name through Qt's property system, the way QML would assign it. The sent inquiry's
    // thread is opened through this list.
    form.setProperty("list", QVariant::fromValue(&list));
    RecordingViewHost host(scoped, {PageId::SupportThread});
    // A spy records only signals emitted after it is made, so it comes before send().
    QSignalSpy sent(&form, &NewInquiryModel::sent);
    form.setSubject("  No internet ");
    form.setMessage("It drops every hour");
    form.setAttach(attach);
    form.send();
    // Checked before virtual time moves: the form is busy as soon as send() returns.
    EXPECT_TRUE(form.busy());
    run();
    EXPECT_FALSE(form.busy());
    ASSERT_EQ(sent.count(), 1);
    // The subject was typed as "  No internet " and reaches the service trimmed.
    EXPECT_EQ(sent.at(0).at(0).value<gateway::GatewayTicket>().subject, "No internet");
    // The sent inquiry's thread opens from the list on the ticket just made.
    ASSERT_EQ(host.pages(), std::vector<PageId>{PageId::SupportThread});
    ASSERT_TRUE(host.shown[0].args.ticket);
    EXPECT_EQ(host.shown[0].args.ticket->subject, "No internet");
    ASSERT_FALSE(desk.opened.empty());
    // The desk's record of openings is not cleared between rounds, so the last entry is this
    // round's. The key must be absent when the box is unticked, not present and empty.
    EXPECT_EQ(desk.opened.back().contains("diagnostic"), attach);
    if (attach) {
      EXPECT_EQ(desk.opened.back()["diagnostic"]["filename"], "tarnwick-diag.txt.gz");
    }
    // The list was Empty before the first round's send, so Loaded there means it fetched the
    // tickets again.
    EXPECT_EQ(list.state(), SupportListModel::State::Loaded);
  }
}

TEST_F(SupportModels, ARefusedTicketKeepsTheInputAndShowsTheServicesReasonInTheForm) {
  // The desk refuses with this code, and the form is expected to show the localized text that
  // belongs to it.
  desk.refuseNext = "TICKET_ALREADY_OPEN";
  NewInquiryModel form(container.get());
  QSignalSpy sent(&form, &NewInquiryModel::sent);
  form.setSubject("No internet");
  form.setMessage("It drops");
  form.setAttach(false);
  form.send();
  run();
  EXPECT_EQ(sent.count(), 0);
  EXPECT_EQ(form.errorText(), currentAppLocalizations()->gatewayErrorTicketOpen());
  EXPECT_EQ(form.subject(), "No internet");
  EXPECT_FALSE(form.busy());
  // Told once, in the form: the operation keeps no failure of its own to show again.
  EXPECT_FALSE(form.sendOperation()->failed());
}

// Adds one open ticket with two messages, the user's own and then support's reply, to the
// signed-in gateway.
class SupportThread : public SupportModels {
 protected:
  // The base constructor has already signed in, and no model exists yet, so the tickets are in
  // place before the first load of a test. The ticket must be on the desk before staffReply can
  // find it by id.
  SupportThread() {
    desk.tickets = Json::array({{{"id", "tk-1"},
                                 {"subject", "No internet"},
                                 {"status", "open"},
                                 {"messages", {TicketDesk::message("m-1", "It drops", false)}}}});
    desk.staffReply("tk-1", "Try line 2");
    opened = ticketOf({{"id", "tk-1"}, {"subject", "No internet"}, {"status", "open"}});
  }
  // The ticket as a page is handed it: subject and status but no messages, so rows in the thread
  // must come from the gateway.
  gateway::GatewayTicket opened;
};

TEST_F(SupportThread, ShowsTheTicketItWasOpenedWithThenItsThreadNewestFirst) {
  gateway->hold = true;
  SupportThreadModel thread(container.get());
  thread.setTicket(QVariant::fromValue(opened));
  // The title is there at once because it comes from the ticket passed in. That ticket has no
  // messages, so the rows stay at zero until the held answer is released.
  EXPECT_EQ(thread.title(), "No internet");
  EXPECT_EQ(thread.rowModel().rowCount(), 0);
  EXPECT_EQ(thread.state(), SupportThreadModel::State::Loading);
  gateway->hold = false;
  gateway->releaseAll();
  run();
  EXPECT_EQ(thread.state(), SupportThreadModel::State::Messages);
  ASSERT_EQ(thread.rowModel().rowCount(), 2);
  const int body = SupportThreadModel::RowModel::roleOf("body");
  EXPECT_EQ(thread.rowModel().data(thread.rowModel().index(0), body), "Try line 2");
}

TEST_F(SupportThread, AReplyGoesOnceEvenWhenPressedTwiceAndClearsOnlyWhenTheServiceTookIt) {
  SupportThreadModel thread(container.get());
  thread.setTicket(QVariant::fromValue(opened));
  run();
  // A reply of nothing but spaces counts as empty and causes no request.
  thread.setReplyText("   ");
  thread.sendReply();
  run();
  EXPECT_EQ(posts("/v1/tickets/tk-1/replies"), 0u);

  gateway->hold = true;
  thread.setReplyText(" Line 2 works ");
  thread.sendReply();
  // The second press comes while the first is still unanswered and must be dropped, so one post is
  // expected below.
  thread.sendReply();
  // Lets the request go out while its answer is held. The text must still be in the field here,
  // untrimmed, since the service has not taken it yet.
  scheduler.runUntilIdle();
  EXPECT_TRUE(thread.busy());
  EXPECT_EQ(thread.replyText(), " Line 2 works ");
  gateway->hold = false;
  gateway->releaseAll();
  run();
  EXPECT_EQ(posts("/v1/tickets/tk-1/replies"), 1u);
  EXPECT_EQ(desk.find("tk-1")["messages"].back()["body"], "Line 2 works");
  EXPECT_EQ(thread.replyText(), "");
  EXPECT_FALSE(thread.busy());
  // The two messages of the fixture plus the reply.
  EXPECT_EQ(thread.rowModel().rowCount(), 3);
}

TEST_F(SupportThread, ARefusedOrTooLongReplyKeepsItsTextAndSaysWhy) {
  SupportThreadModel thread(container.get());
  thread.setTicket(QVariant::fromValue(opened));
  run();
  const QString tooLong(kMessageCap + 1, 'x');
  thread.setReplyText(tooLong);
  thread.sendReply();
  run();
  EXPECT_EQ(posts("/v1/tickets/tk-1/replies"), 0u);
  EXPECT_EQ(thread.replyError(), currentAppLocalizations()->supportMessageTooLong(kMessageCap));
  EXPECT_EQ(thread.replyText(), tooLong);

  desk.refuseNext = "TICKET_CLOSED";
  shown.alerts.clear();  // what signing in left behind
  thread.setReplyText("Still there?");
  // New text clears the old error at once, before anything is sent.
  EXPECT_EQ(thread.replyError(), "");
  thread.sendReply();
  run();
  EXPECT_EQ(thread.replyText(), "Still there?");
  EXPECT_FALSE(thread.busy());
  // The refusal was told through the messenger, so the operation must not stay failed and show it
  // a second time.
  EXPECT_FALSE(thread.actionOperation()->failed());
  ASSERT_EQ(shown.alerts.size(), 1u) << ::testing::PrintToString(shown.alerts);
  EXPECT_EQ(shown.alerts[0], currentAppLocalizations()->gatewayErrorTicketClosed().toStdString());
}

TEST_F(SupportThread, ClosingEndsTheComposerAndReloadsTheList) {
  auto dialogs = tw::test::RecordingDialogs::make();
  // The list and the thread share this container, so closing from one can reload the other, and
  // its recorded dialogs let the test answer the question itself.
  state::Container scoped(*container, {tw::test::RecordingDialogs::in(dialogs)});
  SupportListModel list(&scoped);
  SupportThreadModel thread(&scoped);
  thread.setTicket(QVariant::fromValue(opened));
  run();
  ASSERT_TRUE(thread.open());
  // Taken after both models have loaded, so a higher count later means another load of the list.
  const std::size_t listLoads = count("/v1/tickets");
  // Close asks first: a cancel leaves the inquiry open and posts nothing.
  thread.askClose();
  ASSERT_EQ(dialogs->openCount(), 1);
  EXPECT_EQ(dialogs->shown[0].text, currentAppLocalizations()->supportCloseConfirm());
  EXPECT_EQ(dialogs->shown[0].confirm, currentAppLocalizations()->supportClose());
  dialogs->answer(false);
  run();
  EXPECT_TRUE(thread.open());
  EXPECT_EQ(posts("/v1/tickets/tk-1/close"), 0u);
  thread.askClose();
  dialogs->answer(true);
  run();
  EXPECT_FALSE(thread.open());
  EXPECT_GT(count("/v1/tickets"), listLoads);
  const int subtitle = SupportListModel::RowModel::roleOf("subtitle");
  EXPECT_EQ(list.rowModel().data(list.rowModel().index(0), subtitle).toString().toStdString(),
            "Closed");
  // close() skips the question. On a ticket that is already closed it posts nothing, so the count
  // stays at the one from the confirmed close.
  thread.close();
  run();
  EXPECT_EQ(posts("/v1/tickets/tk-1/close"), 1u);
}

TEST_F(SupportThread, AReplyInFlightFinishesAfterThePageHasGone) {
  SupportListModel list(container.get());
  // Held by pointer so the page's model can be destroyed in the middle of the test.
  auto thread = std::make_unique<SupportThreadModel>(container.get());
  thread->setTicket(QVariant::fromValue(opened));
  run();
  gateway->hold = true;
  thread->setReplyText("Thanks");
  thread->sendReply();
  // The request has to be under way before the model goes, otherwise the test would cover a reply
  // that never started.
  scheduler.runUntilIdle();
  thread.reset();
  gateway->hold = false;
  gateway->releaseAll();
  run();
  EXPECT_EQ(desk.find("tk-1")["messages"].back()["body"], "Thanks");
  const int subtitle = SupportListModel::RowModel::roleOf("subtitle");
  // The list is still watched after the page has gone, so it must show the ticket's state
  // following the reply.
  EXPECT_EQ(list.rowModel().data(list.rowModel().index(0), subtitle).toString().toStdString(),
            "Waiting for support");
}

TEST_F(SupportModels, TheSupportBadgeShowsOnlyWhileAnOpenTicketHasSupportsAnswer) {
  struct Case {
    const char* name;
    Json tickets;
    const char* refusal;  // the list fails with it
    bool badge;
  };
  const Json waiting = {{"id", "tk-1"}, {"status", "open"}, {"reply_status", "waiting"}};
  const Json answered = {{"id", "tk-2"}, {"status", "open"}, {"reply_status", "replied"}};
  const Json closedAnswered = {{"id", "tk-3"}, {"status", "closed"}, {"reply_status", "replied"}};
  // One answered open ticket is enough for the badge, even beside a waiting one. In the failed
  // case the answered ticket is on the desk, but the load is refused, so the badge stays off.
  const std::vector<Case> cases = {
      {"none", Json::array(), nullptr, false},
      {"waiting", Json::array({waiting}), nullptr, false},
      {"answered", Json::array({waiting, answered}), nullptr, true},
      {"closed after the answer", Json::array({closedAnswered}), nullptr, false},
      {"failed", Json::array({answered}), "MAINTENANCE", false},
  };
  const auto deskAnswer = answers["/v1/tickets"];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desk.tickets = c.tickets;
    answers["/v1/tickets"] = [&](const tw::testing::SeenRequest& s) {
      return c.refusal ? tw::testing::refusal(503, c.refusal) : deskAnswer(s);
    };
    gateway->hold = true;
    // The listener keeps the provider and the list behind it alive across the reads; its callback
    // is empty because the values are read directly.
    auto watching =
        container->listen(home::hasSupportReplyProvider, [](const bool*, const bool&) {});
    EXPECT_FALSE(container->read(home::hasSupportReplyProvider)) << "still loading";
    gateway->hold = false;
    gateway->releaseAll();
    run();
    EXPECT_EQ(container->read(home::hasSupportReplyProvider), c.badge);
    // Dropping the listener and letting time pass releases the list, so the next case loads its
    // own tickets instead of seeing these.
    watching = {};
    run();
  }
}

}  // namespace
}  // namespace tw::support::test
