// The failure alert's text, device names, notice mark-up as plain text, the notice pages' models
// and the TV approval from this device.
#include "gate_fixture.h"
#include "gateway/gateway_time.h"
#include "providers/gateway/gateway_data_holders.h"
#include "support/recording_view_host.h"
#include "views/shared/device_slot_replacement.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/gate/tv_approval.h"
#include "views/notices/notice_detail_model.h"
#include "views/notices/notice_text.h"
#include "views/notices/notices_model.h"

namespace tw::views::test {
namespace {

using Texts = GateBench;

// The text is split at newlines, so the line count shows whether the unbind time was added: two
// lines for a readable next_unbind_at, one for an unreadable one or for a failure that isn't the
// gateway's.
TEST_F(Texts, TheAlertAddsTheNextUnbindTimeOnlyWhenTheFailureCarriesOne) {
  const auto l10n = currentAppLocalizations();
  const auto cooldown = apiError(gateway::GatewayErrorCode::unbindCooldown, "UNBIND_COOLDOWN",
                                 {{"next_unbind_at", "2026-12-20T10:00:00Z"}});
  const QStringList lines = gatewayFailureText(cooldown, *l10n).split('\n');
  ASSERT_EQ(lines.size(), 2);
  // U+2066 and U+2069 are Unicode's left-to-right isolate and its closing mark. They keep the
  // date's parts in order when the sentence around it runs right to left.
  EXPECT_TRUE(lines[1].startsWith("Next self-service unbind: \u2066"));
  EXPECT_TRUE(lines[1].endsWith("\u2069"));
  // Only year and month are compared, which holds in whatever time zone the time is shown: 10:00
  // UTC on the 20th falls in December everywhere.
  EXPECT_TRUE(lines[1].contains("2026-12-"));

  // "soon" cannot be read as a time, so the second line is left out instead of showing the raw
  // value.
  const auto bad = apiError(gateway::GatewayErrorCode::unbindCooldown, "UNBIND_COOLDOWN",
                            {{"next_unbind_at", "soon"}});
  EXPECT_EQ(gatewayFailureText(bad, *l10n).split('\n').size(), 1);
  const QString local =
      gatewayFailureText(std::make_exception_ptr(std::runtime_error("disk full")), *l10n);
  EXPECT_FALSE(local.contains('\n'));
  EXPECT_EQ(
      gatewayFailureText(std::make_exception_ptr(gateway::GatewaySignedOutException()), *l10n),
      "You are not logged in.");
}

TEST_F(Texts, DevicesAreNamedByModelElseByKindWithLeftToRightDetails) {
  const auto l10n = currentAppLocalizations();
  struct Case {
    gateway::Json json;
    QString name, details;
  };
  // The first case has a padded model, which is trimmed, and both dates, of which last_seen_at
  // wins. The second has no model, so the category names it; the missing os_version drops out
  // together with its separator, and bound_at stands in for the date. The third has neither
  // category nor dates, which leaves "Phone" and the bare platform.
  const std::vector<Case> cases = {
      {{{"id", "1"},
        {"model", " MacBook Air "},
        {"platform", "macos"},
        {"os_version", "14.2"},
        {"category", "pc"},
        {"bound_at", "2026-03-01T12:00:00"},
        {"last_seen_at", "2026-05-02T12:00:00"}},
       "MacBook Air",
       "\u2066macos · 14.2 · 2026-05-02\u2069"},
      {{{"id", "2"},
        {"platform", "android"},
        {"category", "tv"},
        {"bound_at", "2026-03-01T12:00:00"}},
       "TV",
       "\u2066android · 2026-03-01\u2069"},
      {{{"id", "3"}, {"platform", "ios"}}, "Phone", "\u2066ios\u2069"},
  };
  for (const Case& c : cases) {
    const auto d = gateway::GatewayDevice::fromJson(c.json);
    EXPECT_EQ(deviceName(*l10n, d), c.name);
    EXPECT_EQ(gatewayDeviceDetails(d), c.details);
  }
  // A device without a category gets the same label as in the third case above, here asked of the
  // label function directly.
  EXPECT_EQ(deviceCategoryLabel(*l10n, std::nullopt), "Phone");
  EXPECT_EQ(deviceCategoryLabel(*l10n, gateway::DeviceCategory::pc), "Computer");
}

TEST(NoticeText, MarkupBecomesPlainText) {
  // A link keeps its address in parentheses unless label and address are equal. An image leaves
  // its alt text, so one without any leaves nothing and only the "!" after it stays. Markers with
  // a space on their inner side, or whose pair is on another line, are ordinary characters.
  // Headings and quotes are recognised behind three spaces but not four, and a quote needs no
  // space after ">". Runs of blank lines shrink to one, and those at both ends go.
  const std::vector<std::pair<QString, QString>> cases = {
      {"[https://a.test](https://a.test)", "https://a.test"},
      {"[site](https://a.test)", "site (https://a.test)"},
      {"see ![logo](x.png) and ![](y.png)!", "see logo and !"},
      {"~~**both**~~ and `code`", "both and code"},
      {"a * b * c and ` x ` and *y *", "a * b * c and ` x ` and *y *"},
      {"   ## Title\n    # kept\n> quoted\n   >also", "Title\n    # kept\nquoted\nalso"},
      {"\r\n\none\n\n\n\n\ntwo\n\n", "one\n\ntwo"},
      {"*one\nline*", "*one\nline*"},
  };
  for (const auto& [markup, plain] : cases)
    EXPECT_EQ(noticePlainText(markup), plain) << markup.toStdString();
}

// Builds a notice as the gateway would send it. Without `content` it is like a list entry whose
// full text has not been loaded; `dated` sets both times or neither.
gateway::GatewayNotice notice(std::string id, std::string summary, bool dated,
                              std::optional<std::string> content = std::nullopt) {
  gateway::GatewayNotice n;
  n.id = std::move(id);
  // Reads n.id, since the parameter `id` has already been moved from.
  n.title = "Title " + n.id;
  n.summary = std::move(summary);
  if (dated) {
    // The two times differ on purpose: a shown date of 2026-11-03 proves that the update time is
    // preferred to the creation time.
    n.createdAt = gateway::parseIsoTime("2026-11-01T12:00:00");
    n.updatedAt = gateway::parseIsoTime("2026-11-03T12:00:00");
  }
  n.content = std::move(content);
  return n;
}

using NoticePages = GateBench;

TEST_F(NoticePages, TheListShowsDateAndSummaryAndTheEmptyAndFailedStates) {
  using Page = std::optional<gateway::GatewayPage<gateway::GatewayNotice>>;
  struct Case {
    // A function and not a finished future, so that the provider gets a fresh future each time it
    // is built, including when a failed load is tried again.
    std::function<async::Future<Page>()> value;
    NoticesModel::State state;
    QStringList subtitles;
    QString failure;
  };
  gateway::GatewayPage<gateway::GatewayNotice> page;
  // One row for each shape of subtitle: date and trimmed summary joined by a dot, nothing at all
  // for an undated notice with a blank summary, and a summary alone without a stray separator.
  page.items = {notice("a", " Short. ", true), notice("b", "  ", false),
                notice("c", "Only summary", false)};
  // No page at all and a page without items both count as Empty; only a failed load gives Failed
  // and a failure text.
  const std::vector<Case> cases = {
      {[page] { return async::makeReadyFuture(Page(page)); },
       NoticesModel::State::Loaded,
       {"2026-11-03 · Short.", "", "Only summary"},
       ""},
      {[] { return async::makeReadyFuture(Page()); }, NoticesModel::State::Empty, {}, ""},
      {[] { return async::makeReadyFuture(Page(gateway::GatewayPage<gateway::GatewayNotice>{})); },
       NoticesModel::State::Empty,
       {},
       ""},
      {[] { return async::makeFailedFuture<Page>(unreachable()); },
       NoticesModel::State::Failed,
       {},
       "Cannot reach the service. Check the network and try again."},
  };
  for (const Case& c : cases) {
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{
            gatewayNoticesProvider.overrideWith([make = c.value](state::Ref&) { return make(); })},
        scheduler);
    // Replacing `container` destroyed the previous one, so the global pointer must be set again
    // before a model is made and run.
    globalState().container = container.get();
    NoticesModel model;
    model.runOn(*container);
    settle();
    scheduler.advance(std::chrono::seconds(30));  // past the retries of an unreachable service
    EXPECT_EQ(model.state(), c.state);
    QStringList subtitles;
    for (const NoticeRow& row : model.itemModel().rows())
      subtitles << QString::fromStdString(row.subtitle);
    EXPECT_EQ(subtitles, c.subtitles);
    EXPECT_EQ(model.failureText(), c.failure);
  }
}

TEST_F(NoticePages, TheDetailShowsTheSummaryUntilTheTextArrives) {
  // Left unfulfilled at first, which holds the model in its loading state until the test supplies
  // the full notice.
  async::Promise<gateway::GatewayNotice> full;
  container = std::make_unique<state::Container>(
      std::vector<state::Override>{
          gatewayNoticeProvider("a").overrideWith([&](state::Ref&) { return full.future(); })},
      scheduler);
  globalState().container = container.get();
  NoticeDetailModel model;
  model.runOn(*container);
  model.open(notice("a", " The summary ", false, "  \n "));
  settle();
  EXPECT_EQ(model.title(), "Title a");
  EXPECT_EQ(model.date(), "") << "no times, no date line";
  EXPECT_EQ(model.body(), "The summary") << "blank content counts as none";
  EXPECT_TRUE(model.loading());
  // The full notice replaces the summary as the body, its mark-up goes through the plain-text
  // step, and its times bring the date line.
  full.setValue(notice("a", "The summary", true, "**Full** text"));
  settle();
  EXPECT_FALSE(model.loading());
  EXPECT_EQ(model.body(), "Full text");
  EXPECT_EQ(model.date(), "2026-11-03");
}

// A failed load is the page's state only while it has no text to show; the summary alone does
// not count as text.
TEST_F(NoticePages, TheDetailFailsOnlyWithNoTextToShow) {
  struct Case {
    const char* name;
    gateway::GatewayNotice opened;
    NoticeDetailModel::State state;
    QString failure;
    QString body;
  };
  const QString unreachableText = "Cannot reach the service. Check the network and try again.";
  // In the first case the summary still shows as the body while the state is Failed. The second
  // has neither summary nor text. In the third the known text stays up and the failure text
  // remains empty, although the same load failed.
  const std::vector<Case> cases = {
      {"summary only", notice("a", "The summary", false), NoticeDetailModel::State::Failed,
       unreachableText, "The summary"},
      {"blank text", notice("a", "", false, "  \n "), NoticeDetailModel::State::Failed,
       unreachableText, ""},
      {"text known", notice("a", "The summary", false, "Known text"),
       NoticeDetailModel::State::Shown, "", "Known text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{gatewayNoticeProvider("a").overrideWith([](state::Ref&) {
          return async::makeFailedFuture<gateway::GatewayNotice>(unreachable());
        })},
        scheduler);
    globalState().container = container.get();
    NoticeDetailModel model;
    model.runOn(*container);
    // Opening starts the load, so the retries can only be run out by advancing the clock after
    // this call.
    model.open(c.opened);
    settle();
    scheduler.advance(std::chrono::seconds(30));  // past the retries of an unreachable service
    EXPECT_EQ(model.state(), c.state);
    EXPECT_EQ(model.failureText(), c.failure);
    EXPECT_EQ(model.body(), c.body);
  }
}

// The detail opens on what the list knows of the notice (its title at once, before the full one
// arrives), once its list and the notice's id are both given, in either order; a later id opens
// nothing else.
TEST_F(NoticePages, TheDetailOpensOnTheListsNotice) {
  using Page = std::optional<gateway::GatewayPage<gateway::GatewayNotice>>;
  gateway::GatewayPage<gateway::GatewayNotice> page;
  // "a" and "b" are in the list; "c" is known only to the provider by id, which the last part of
  // the test relies on.
  page.items = {notice("a", "First", true), notice("b", "Second", false)};
  async::Promise<gateway::GatewayNotice> full;
  container = std::make_unique<state::Container>(
      std::vector<state::Override>{
          gatewayNoticesProvider.overrideWith(
              [page](state::Ref&) { return async::makeReadyFuture(Page(page)); }),
          gatewayNoticeProvider("b").overrideWith([&](state::Ref&) { return full.future(); }),
          gatewayNoticeProvider("c").overrideWith([](state::Ref&) {
            return async::makeReadyFuture(notice("c", "Third", true, "Text of c"));
          })},
      scheduler);
  globalState().container = container.get();
  NoticesModel list;
  list.runOn(*container);
  settle();
  ASSERT_EQ(list.itemModel().count(), 2);
  EXPECT_EQ(list.itemModel().at(1).noticeId, "b");
  // The list has no entry for "c", so a detail page opened on it cannot borrow a title from here.
  EXPECT_FALSE(list.noticeOf("c").has_value());
  {
    // A tap opens the notice's page by id, over this list.
    tw::test::RecordingViewHost host(*container, {PageId::NoticeDetail});
    list.openNotice("b");
    ASSERT_EQ(host.pages(), std::vector<PageId>{PageId::NoticeDetail});
    EXPECT_EQ(host.shown[0].args.key, "b");
    // The list model travels with the page arguments, in the role that setOpener gives it below.
    EXPECT_EQ(host.shown[0].args.model, &list);
  }

  // With idFirst the title is checked after the id alone was given; in the other pass neither has
  // been given yet. Both passes must end in the same open notice.
  for (bool idFirst : {true, false}) {
    SCOPED_TRACE(idFirst);
    NoticeDetailModel detail;
    detail.runOn(*container);
    if (idFirst) detail.setNoticeId("b");
    EXPECT_EQ(detail.title(), "") << "not open before both are given";
    detail.setOpener(&list);
    if (!idFirst) detail.setNoticeId("b");
    settle();
    EXPECT_EQ(detail.title(), "Title b");
    EXPECT_EQ(detail.body(), "Second");
    EXPECT_TRUE(detail.loading());
    // "a" is also in the list, so a model that accepted a second id would change its title to
    // "Title a".
    detail.setNoticeId("a");
    settle();
    EXPECT_EQ(detail.title(), "Title b") << "a page shows one notice";
    EXPECT_EQ(detail.noticeId(), "b");
  }
  // The promise stayed open through both passes above, which is why loading() was true in each;
  // both detail models are gone by now.
  full.setValue(notice("b", "Second", false, "Text of b"));
  settle();

  // A notice gone from the list meanwhile opens by its id; its text comes with the full one.
  NoticeDetailModel gone;
  gone.runOn(*container);
  gone.setOpener(&list);
  gone.setNoticeId("c");
  settle();
  EXPECT_EQ(gone.title(), "Title c");
  EXPECT_EQ(gone.body(), "Text of c");
}

using Approval = GateBench;

TEST_F(Approval, ATvIsApprovedOnlyAfterConfirmationAndOnlyWhenSignedIn) {
  struct Case {
    bool signedIn;
    bool confirm;
    int asked;
    std::vector<std::string> calls;
    std::vector<std::string> notices, alerts;
  };
  // Signed out, the question is never asked even though it would be confirmed, and an alert says
  // why. Declined, it is asked once and nothing reaches the gateway. Confirmed, there is exactly
  // one gateway call and one toast.
  const std::vector<Case> cases = {
      {false, true, 0, {}, {}, {"You are not logged in."}},
      {true, false, 1, {}, {}, {}},
      {true, true, 1, {"approve ABCD2345"}, {"The TV is logged in."}, {}},
  };
  for (const Case& c : cases) {
    GatewaySessionState s = signedOutState();
    s.signedIn = c.signedIn;
    start(s);
    // The recorders live in the fixture and outlast a case, and starting the session may add to
    // them. Clearing them after start() leaves only what the approval itself does.
    gateway.calls.clear();
    shown.notices.clear();
    shown.alerts.clear();
    int asked = 0;
    QString question;
    TvApprovalUi ui;
    // The callbacks hold references to locals of this loop turn, so the approval has to finish, by
    // way of settle(), before the turn ends.
    ui.confirm = [&](const QString& title, const QString& text) {
      ++asked;
      question = title + "|" + text;
      return async::makeReadyFuture(c.confirm);
    };
    ui.picker = [](const SlotPickerRequest&) {
      return async::makeReadyFuture(std::optional<std::string>());
    };
    // The approval's notice goes through the toasts it was given, not the application's.
    std::vector<std::string> toasts;
    ui.showInfo = [&toasts](const QString& text) { toasts.push_back(text.toStdString()); };
    auto done = approveTvWithCode(*container, "ABCD2345", ui);
    settle();
    // All three outcomes complete the future normally: being signed out or declined is reported
    // through the interface, not as a failed future.
    EXPECT_TRUE(done.hasValue());
    EXPECT_EQ(asked, c.asked);
    if (asked) {
      // The dash is for reading only; the call recorded at the gateway carries the code as it was
      // given, "ABCD2345".
      EXPECT_EQ(question, "Log in a TV|TV code: ABCD-2345");
    }
    EXPECT_EQ(gateway.calls, c.calls);
    EXPECT_EQ(toasts, c.notices);
    EXPECT_EQ(shown.notices, std::vector<std::string>{});
    EXPECT_EQ(shown.alerts, c.alerts);
  }
}

}  // namespace
}  // namespace tw::views::test
