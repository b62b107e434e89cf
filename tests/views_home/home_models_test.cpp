// The home page's view models on virtual time: the banners and the plan block's poll, the
// account card, the line in use, the quick links.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "home_fixture.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/state/proxies/selection_providers.h"
#include "support/recording_view_host.h"
#include "views/home/home_account_model.h"
#include "views/home/home_banners_model.h"
#include "views/home/home_line_model.h"
#include "views/home/home_quick_links_model.h"
#include "views/home/site_table.h"
#include "views/home/sites_model.h"

namespace tw::home {
namespace {

using namespace std::chrono_literals;
using gateway::GatewayErrorCode;
using test::kTestNow;

// Member order matters. The container's initializer reads n, core, exits and dismissed, so they
// come before it, and the scheduler comes first so that it is destroyed after everything that may
// have work queued on it.
struct HomeModels : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<test::FakeNeighbours> n = std::make_shared<test::FakeNeighbours>();
  std::shared_ptr<testing::FakeRouteCore> core = std::make_shared<testing::FakeRouteCore>();
  std::shared_ptr<test::FakeExitIps> exits = std::make_shared<test::FakeExitIps>();
  std::shared_ptr<std::vector<std::string>> dismissed =
      std::make_shared<std::vector<std::string>>();
  state::Container c{test::homeOverrides(n, core, exits, dismissed)};
  test::Recorded messages;
  UserMessenger* previous = nullptr;

  // Runs once for the suite, not before each test. A test that loads another language has to load
  // English again before it ends, or later tests compare against the wrong texts.
  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  HomeModels() {
    // The messenger is a pointer in process-wide state. The destructor puts the old one back,
    // since `messages` dies with the fixture and the pointer would otherwise dangle.
    previous = globalState().messenger;
    globalState().messenger = &messages;
  }
  ~HomeModels() override { globalState().messenger = previous; }
  void idle() { scheduler.runUntilIdle(); }
  // Replaces the whole session state, so leaving out `account` clears one set earlier, and passing
  // nullopt for `blocked` lifts a block. It drains the scheduler, so models have reacted when it
  // returns.
  void signIn(std::optional<GatewayErrorCode> blocked,
              std::optional<gateway::GatewayAccount> account = std::nullopt) {
    GatewaySessionState s;
    s.ready = s.signedIn = true;
    s.blockedBy = blocked;
    s.account = std::move(account);
    c.notifier(gatewaySessionProvider).setValue(s);
    idle();
  }
  // Passing nullopt takes the card away again. Like signIn, it returns after the queued work has
  // run.
  void setCard(std::optional<gateway::AccountCard> card) {
    c.notifier(test::testCardProvider).setValue(std::move(card));
    idle();
  }
  static gateway::AccountCard card(std::string plan = "Pro") {
    gateway::AccountCard card;
    card.planName = std::move(plan);
    card.expiresAt = kTestNow + 30 * 24h;
    return card;
  }
};

TEST_F(HomeModels, BannersFollowTheSessionAndTheCard) {
  // One model lives through all the rows, so each row also checks that flags from the row before
  // are cleared.
  HomeBannersModel banners(&c);
  idle();
  EXPECT_EQ(banners.planBlock(), HomeBannersModel::Block::None);
  EXPECT_FALSE(banners.polling());

  using Block = HomeBannersModel::Block;
  struct Row {
    const char* name;
    std::optional<GatewayErrorCode> blocked;
    bool card;
    HomeBannersModel::Block block;
    bool danger, addTraffic, renew, update, polling;
  };
  // The two expired rows differ only in the card: without one there is nothing to renew, yet the
  // poll still runs. An old client offers the update and does not poll, because a purchase would
  // not lift that block.
  const std::vector<Row> rows = {
      {"expired plan with card", GatewayErrorCode::planExpired, true, Block::PlanExpired, true,
       false, true, false, true},
      {"expired plan without card", GatewayErrorCode::planExpired, false, Block::PlanExpired, true,
       false, false, false, true},
      {"quota", GatewayErrorCode::quotaExhausted, true, Block::QuotaExhausted, false, true, true,
       false, true},
      {"old client", GatewayErrorCode::clientTooOld, true, Block::ClientTooOld, true, false, false,
       true, false},
      {"no block", std::nullopt, true, Block::None, false, false, false, false, false},
  };
  for (const auto& row : rows) {
    // The card changes while the block of the previous row is still in force, so the checks wait
    // until signIn has set the new one.
    setCard(row.card ? std::optional(card()) : std::nullopt);
    signIn(row.blocked);
    EXPECT_EQ(banners.planBlock(), row.block) << row.name;
    EXPECT_EQ(banners.planBlockDanger(), row.danger) << row.name;
    EXPECT_EQ(banners.showAddTraffic(), row.addTraffic) << row.name;
    EXPECT_EQ(banners.showRenew(), row.renew) << row.name;
    EXPECT_EQ(banners.showUpdateNow(), row.update) << row.name;
    EXPECT_EQ(banners.polling(), row.polling) << row.name;
  }

  // Card-based banners: expiring soon, low traffic; none of them while blocked.
  auto soon = card();
  // Twenty hours is less than a day and is reported as 1, so a part of a day counts as a full one.
  soon.expiresAt = kTestNow + 20h;
  // 901 of 1000 are used and 99 are left. That is 9.9 percent, and the banner reports 9: the
  // fraction is cut, not rounded.
  soon.accountTraffic = {901, 1000, 99, false};
  setCard(soon);
  EXPECT_EQ(banners.expiryDays(), 1);
  EXPECT_TRUE(banners.expiryRenew());
  EXPECT_EQ(banners.trafficLowPercent(), 9);
  signIn(GatewayErrorCode::planExpired);
  // -1 stands for no banner. The card still expires soon and is still low, so it is the block that
  // hides both.
  EXPECT_EQ(banners.expiryDays(), -1);
  EXPECT_EQ(banners.trafficLowPercent(), -1);
}

TEST_F(HomeModels, ThePlanBlockPollsEveryMinuteOnlyWhileTheShopCanHelp) {
  // Card and block are in place before the model exists, so the poll has to start from the state
  // found at construction and not from a later change.
  setCard(card());
  signIn(GatewayErrorCode::planExpired);
  auto banners = std::make_unique<HomeBannersModel>(&c);
  idle();
  EXPECT_TRUE(banners->polling());
  // The steps of 59 s and 1 s pin the first tick to the full minute: no refresh at the start and
  // none early.
  scheduler.advance(59s);
  EXPECT_EQ(n->refreshes, 0);
  scheduler.advance(1s);
  EXPECT_EQ(n->refreshes, 1);
  EXPECT_FALSE(banners->busy()) << "a poll refreshes quietly";
  scheduler.advance(60s);
  EXPECT_EQ(n->refreshes, 2);

  // Turning into an old client stops the poll; clearing the block too.
  signIn(GatewayErrorCode::clientTooOld);
  EXPECT_FALSE(banners->polling());
  // Long enough for three ticks, so a poll left running would show in the count.
  scheduler.advance(180s);
  EXPECT_EQ(n->refreshes, 2);
  // A block the shop can help with starts the poll again, and its tick after 60 s takes the count
  // from 2 to 3.
  signIn(GatewayErrorCode::quotaExhausted);
  scheduler.advance(60s);
  EXPECT_EQ(n->refreshes, 3);
  signIn(std::nullopt);
  scheduler.advance(180s);
  EXPECT_EQ(n->refreshes, 3);

  // Removing the banner cancels the poll.
  signIn(GatewayErrorCode::planExpired);
  // The poll is running when the model is destroyed. A timer that outlived it would call into a
  // deleted object, and the count would go past 3.
  banners.reset();
  scheduler.advance(180s);
  EXPECT_EQ(n->refreshes, 3);
}

TEST_F(HomeModels, ReturningToTheForegroundRefreshesAtOnceWhileBlocked) {
  setCard(card());
  HomeBannersModel banners(&c);
  // Visibility has to go to false first, since it is the change back to true that counts as a
  // return.
  c.notifier(appVisibleProvider).setValue(false);
  idle();
  c.notifier(appVisibleProvider).setValue(true);
  idle();
  EXPECT_EQ(n->refreshes, 0) << "no block: nothing happens";
  signIn(GatewayErrorCode::planExpired);
  c.notifier(appVisibleProvider).setValue(false);
  idle();
  c.notifier(appVisibleProvider).setValue(true);
  idle();
  // The virtual clock is not advanced in this test, so the one refresh comes from the return to
  // the foreground and not from a poll tick.
  EXPECT_EQ(n->refreshes, 1);
  EXPECT_FALSE(banners.busy());
}

TEST_F(HomeModels, OneRefreshAtATimeWithTheSpinnerUntilItEnds) {
  setCard(card("Pro"));
  signIn(GatewayErrorCode::planExpired);
  HomeBannersModel banners(&c);
  idle();
  // Set once the model has settled, so the refresh below stays open until the test settles its
  // promise.
  n->holdRefreshes = true;
  banners.refresh();
  // The second call comes while the first is pending and is dropped, not queued: the count stays
  // at 1 even after the scheduler has run.
  banners.refresh();
  idle();
  EXPECT_EQ(n->refreshes, 1);
  EXPECT_TRUE(banners.busy());
  EXPECT_FALSE(banners.showRenew()) << "the spinner replaces the buttons";
  scheduler.advance(60s);  // a poll tick during the user's refresh is dropped
  EXPECT_EQ(n->refreshes, 1);

  // The card loads again after the refresh.
  setCard(card("Max"));
  // Settles the first refresh. The block is still planExpired, so once the spinner goes the renew
  // button is back.
  n->pendingRefreshes.front().setValue();
  idle();
  EXPECT_FALSE(banners.busy());
  EXPECT_TRUE(banners.showRenew());

  // A failed refresh is shown and clears the spinner.
  banners.refresh();
  // holdRefreshes is still on, so this refresh has added a second promise. That is why the failure
  // goes to back() and not to front(), which is already settled.
  idle();
  n->pendingRefreshes.back().setException(std::runtime_error("gateway unreachable"));
  idle();
  EXPECT_FALSE(banners.busy());
  // Its raw text goes to the log; the user reads the catalog's.
  EXPECT_EQ(messages.errors,
            (std::vector<std::string>{currentAppLocalizations()->unexpectedError().toStdString()}));
}

TEST_F(HomeModels, BannerActionsOpenTheShopWithTheCard) {
  setCard(card("Pro"));
  // The quota block is the one that offers both more traffic and a renewal, so both actions can be
  // tried under it.
  signIn(GatewayErrorCode::quotaExhausted);
  HomeBannersModel banners(&c);
  idle();
  banners.addTraffic();
  banners.renew();
  idle();
  // The plan name in each text shows that the banner handed over the current card.
  EXPECT_EQ(n->calls, (std::vector<std::string>{"traffic Pro", "renew Pro"}));
  signIn(GatewayErrorCode::clientTooOld);
  banners.updateNow();
  idle();
  // The list still holds the two shop calls, so only the newest entry is compared.
  EXPECT_EQ(n->calls.back(), "update");
}

TEST_F(HomeModels, DismissingTheHomeNoticeShowsTheNextOne) {
  // The `n` inside this lambda is a notice and hides the fixture's FakeNeighbours of the same
  // name.
  auto notice = [](std::string id, bool banner) {
    gateway::GatewayNotice n;
    n.id = id;
    n.title = "Title " + id;
    n.summary = "  summary  ";
    n.banner = banner;
    return n;
  };
  // "a" comes first but is not marked as a banner, so it is passed over and "b" is shown.
  c.notifier(test::testNoticesProvider)
      .setValue({notice("a", false), notice("b", true), notice("c", true)});
  HomeBannersModel banners(&c);
  idle();
  ASSERT_TRUE(banners.noticeShown());
  EXPECT_EQ(banners.noticeTitle(), "Title b");
  // The summary was set with spaces on both sides, which the model trims.
  EXPECT_EQ(banners.noticeSummary(), "summary");
  banners.openNotice();
  idle();
  EXPECT_EQ(n->calls.back(), "notice b");
  banners.dismissNotice();
  idle();
  EXPECT_EQ(banners.noticeTitle(), "Title c");
  // The dismissal went through the store's save, which wrote the id into the fixture's vector.
  EXPECT_EQ(*dismissed, (std::vector<std::string>{"b"}));
  banners.dismissNotice();
  idle();
  // "a" is still in the list and was never dismissed, but it is no banner, so nothing is left to
  // show.
  EXPECT_FALSE(banners.noticeShown());
}

TEST_F(HomeModels, AccountCardFiguresAndRenew) {
  gateway::GatewayAccount account;
  account.planName = "Basic";
  account.expiresAt = kTestNow + 48h;
  signIn(std::nullopt, account);
  Profile gatewayProfile;
  gatewayProfile.url = kGatewayProfileUrl;
  // The use of 100 + 20 is over the total of 100. The amount left stops at zero and reads "0B"
  // instead of going negative.
  gatewayProfile.subscriptionInfo = SubscriptionInfo{100, 20, 100, 0};
  c.notifier(test::testProfileProvider).setValue(gatewayProfile);
  HomeAccountModel model(&c);
  idle();
  // No card is set yet, so the plan name comes from the session's account and the traffic from the
  // profile.
  EXPECT_EQ(model.plan(), "Basic");
  EXPECT_EQ(model.dataLeft(), "0B");
  // Only the length is checked: a four-digit year, two digits each for month and day, and two
  // separators make ten.
  EXPECT_EQ(model.expires().size(), 10);
  EXPECT_FALSE(model.footerShown());

  auto withCard = card("Pro");
  // Used, total and left, in bytes: 10240 - 1536 = 8704. Divided by 1024 they read 1.5KB, 10KB and
  // 8.5KB, and the used share is 1536 / 10240 = 0.15.
  withCard.traffic = {1536, 10240, 8704, false};
  withCard.resetPeriod = gateway::ResetPeriod::monthly;
  withCard.nextResetAt = kTestNow + 10 * 24h;
  setCard(withCard);
  // The account still says "Basic"; once there is a card, its plan name wins.
  EXPECT_EQ(model.plan(), "Pro");
  EXPECT_EQ(model.dataLeft(), "8.5KB");
  EXPECT_TRUE(model.footerShown());
  EXPECT_TRUE(model.usageBarShown());
  EXPECT_EQ(model.usedAmount(), "1.5KB");
  EXPECT_EQ(model.totalAmount(), "10KB");
  EXPECT_DOUBLE_EQ(model.usedShare(), 0.15);
  // U+2066 and U+2069 are the Unicode left-to-right isolate and its end mark. They keep the date
  // in order inside right-to-left text, so both ends are checked.
  EXPECT_TRUE(model.resetDate().startsWith(QChar(0x2066)));
  EXPECT_TRUE(model.resetDate().endsWith(QChar(0x2069)));

  // Two quick presses open the shop once.
  n->holdShops = true;
  // The shop is held open, so the first press stays busy and the second is dropped. Without the
  // hold the first could finish at once and the test would prove less.
  model.renew();
  model.renew();
  idle();
  EXPECT_TRUE(model.renewBusy());
  EXPECT_EQ(n->calls, (std::vector<std::string>{"renew Pro"}));
  n->pendingShops.front().setValue();
  idle();
  // Settling the promise ends the busy state, so the button can be pressed again.
  EXPECT_FALSE(model.renewBusy());
}

// Builds a group for the tests below. `now` is the selected member, and left empty it means that
// nothing is selected.
Group group(std::string name, GroupType type, std::vector<std::string> members,
            std::optional<std::string> now = std::nullopt,
            std::optional<std::string> testUrl = std::nullopt) {
  Group g;
  g.name = std::move(name);
  g.type = type;
  g.now = std::move(now);
  g.testUrl = std::move(testUrl);
  // Members keep their order and all get the same type text, even "Auto", which is itself a group.
  // What ties a member to a group of that name is the name.
  for (auto& m : members) g.all.push_back(Proxy{m, "Shadowsocks", std::nullopt, std::nullopt});
  return g;
}

TEST_F(HomeModels, TheLineInUseFollowsThePickerOrGlobal) {
  HomeLineModel line(&c);
  idle();
  EXPECT_FALSE(line.hasNode()) << "no picker group: \"No line yet\"";
  EXPECT_TRUE(line.groupName().isEmpty()) << "and no delay";

  // The selection is followed through two groups: "Proxy" has "Auto" selected and "Auto" has
  // "hk-1". The group shown stays "Proxy", the one the user picks in.
  c.notifier(groupsProvider)
      .setValue({group("GLOBAL", GroupType::Selector, {"hk-1", "jp-1"}, "jp-1"),
                 group("Proxy", GroupType::Selector, {"Auto", "hk-1", "jp-1"}, "Auto",
                       "https://t.example"),
                 group("Auto", GroupType::URLTest, {"hk-1", "jp-1"}, "hk-1")});
  gateway::LineList list;
  gateway::GatewayLine hk;
  hk.name = "香港 01";
  // This ties the gateway line to the node: "hk-1" is looked up by proxyName, while "jp-1" has no
  // line in the list.
  hk.proxyName = "hk-1";
  hk.region = "HK";
  list.lines = {hk};
  c.notifier(test::testLinesProvider).setValue(list);
  idle();
  // The two code points are the regional indicators H and K, which together draw the flag for the
  // region "HK". The Chinese place name appears in English because the English catalog is loaded.
  EXPECT_EQ(line.title(), QString::fromUtf8("\U0001F1ED\U0001F1F0 Hong Kong 01"));
  EXPECT_TRUE(line.automatic());
  EXPECT_EQ(line.groupName(), "Proxy");
  EXPECT_EQ(line.testUrl(), "https://t.example");

  // The settings are read, changed in one field and written back whole, so everything but the mode
  // stays as it was.
  auto patch = c.read(patchClashConfigProvider);
  patch.mode = Mode::global;
  c.notifier(patchClashConfigProvider).setValue(patch);
  idle();
  EXPECT_EQ(line.title(), "jp-1") << "no gateway line: the node's own name";
  // In global mode the "GLOBAL" group decides, and it has "jp-1" selected directly with no
  // automatic group in between.
  EXPECT_FALSE(line.automatic());
  EXPECT_EQ(line.groupName(), "GLOBAL");

  line.openLines();
  // Read without idle() in between, so the page label has to change within openLines itself.
  EXPECT_EQ(c.read(currentPageLabelProvider), PageLabel::proxies);
}

TEST_F(HomeModels, QuickLinksHandOverAndShowTheReplyBadge) {
  bool launched = false;
  // The child container replaces the launcher alone. Everything else comes from `c`, so values set
  // on `c` below still reach the links model.
  state::Container local(
      c, {externalLauncherProvider.overrideWithValue([&launched](const std::string& uri) {
        launched = uri.find("#apps") != std::string::npos && uri.rfind("https://", 0) == 0;
        return async::makeReadyFuture(true);
      })});
  HomeQuickLinksModel links(&local);
  EXPECT_FALSE(links.supportBadge());
  c.notifier(test::testSupportReplyProvider).setValue(true);
  idle();
  EXPECT_TRUE(links.supportBadge());
  // The badge has to go away again as well, so it follows the value and does not stay on once
  // shown.
  c.notifier(test::testSupportReplyProvider).setValue(false);
  idle();
  EXPECT_FALSE(links.supportBadge());
  links.openApps();
  links.openInvite();
  links.openSupport();
  idle();
  EXPECT_TRUE(launched);
  // The apps link goes to the launcher and not to a neighbour action, so it leaves no entry here.
  EXPECT_EQ(n->calls, (std::vector<std::string>{"invite", "support"}));
  // The websites tile opens its page by id.
  test::RecordingViewHost host(local, {views::PageId::Sites});
  // The view host above has to exist before this call, as it is what records the opened page.
  links.openSites();
  EXPECT_EQ(host.pages(), std::vector<views::PageId>{views::PageId::Sites});
}

// With the shop, the update check, the notice page and the account pages not built, nothing on
// home offers them: no renew or add-traffic button, no update button, no invitation or support
// tile, and a tap on the notice opens nothing.
TEST_F(HomeModels, NeighboursNotBuiltAreNotOffered) {
  HomeActions none;  // every neighbour as a build without it leaves it
  none.refreshSession = [](state::Container&) { return async::makeReadyFuture(); };
  // Both containers share the card, the notice and the session, and differ only in the actions. A
  // button missing here and present with `c` therefore depends on the binding alone.
  state::Container unbound(c, {homeActionsProvider.overrideWithValue(none)});
  setCard(card("Pro"));
  gateway::GatewayNotice notice;
  notice.id = "n1";
  notice.title = "Title";
  notice.banner = true;
  c.notifier(test::testNoticesProvider).setValue({notice});
  HomeBannersModel banners(&unbound);
  HomeAccountModel account(&unbound);
  HomeQuickLinksModel links(&unbound);
  for (auto blocked : {GatewayErrorCode::quotaExhausted, GatewayErrorCode::planExpired,
                       GatewayErrorCode::clientTooOld}) {
    signIn(blocked);
    // The block itself is still shown, so the missing buttons are not a side effect of a hidden
    // banner.
    EXPECT_NE(banners.planBlock(), HomeBannersModel::Block::None);
    EXPECT_FALSE(banners.showAddTraffic());
    EXPECT_FALSE(banners.showRenew());
    EXPECT_FALSE(banners.showUpdateNow());
  }
  EXPECT_FALSE(banners.trafficAddOffered());
  EXPECT_FALSE(banners.expiryRenew());
  EXPECT_FALSE(banners.noticeOpens());
  EXPECT_FALSE(account.renewShown());
  EXPECT_FALSE(links.accountPagesOffered());

  // Bound, each is offered again.
  HomeBannersModel boundBanners(&c);
  HomeQuickLinksModel boundLinks(&c);
  // The same card and notice under a quota block now bring the offers back.
  signIn(GatewayErrorCode::quotaExhausted);
  EXPECT_TRUE(boundBanners.showAddTraffic());
  EXPECT_TRUE(boundBanners.noticeOpens());
  EXPECT_TRUE(boundLinks.accountPagesOffered());
}

// A link no application takes reads as the catalog's sentence in the user's language.
TEST_F(HomeModels, ALinkNoApplicationOpensReadsInTheUsersLanguage) {
  // The launcher answers false, meaning no application took the link. This is an ordinary result,
  // not an exception.
  state::Container local(c, {externalLauncherProvider.overrideWithValue(
                                [](const std::string&) { return async::makeReadyFuture(false); })});
  // Loading makes Korean the current catalog and also returns it, so the expected sentence is
  // built from the same texts the model reads.
  const auto ko = l10n::loadAppLocalizations(l10n::Locale{"ko", "", ""});
  HomeQuickLinksModel links(&local);
  links.openApps();
  idle();
  EXPECT_EQ(messages.errors,
            (std::vector<std::string>{
                ko->openLinkFailed(QString::fromStdString(commonAppsUrl())).toStdString()}));
  // The catalog is shared by the whole process, so English is put back for the tests that follow.
  l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
}

// The sites come by category in table order. A new language relabels the categories in place
// and leaves the sites' rows alone, so the tiles (and a press on one) are kept.
TEST_F(HomeModels, TheSitesComeByCategoryAndANewLanguageRelabelsOnlyTheCategories) {
  state::Container local(
      c, {faviconLookupProvider.overrideWithValue(FaviconLookup([](const std::string& host) {
        // One host has an icon and the others get an empty text, so both the icon and the fallback
        // letter are covered.
        return host == "www.bing.com" ? "https://icons/" + host : std::string();
      }))});
  SitesModel sites(&local);
  idle();
  const auto& table = siteTable();
  const SitesModel::CategoryModel& categories = sites.categoryModel();
  // An assertion, because the lines below read rows by index and must not run on a model of
  // another size.
  ASSERT_EQ(categories.count(), static_cast<int>(table.size()));
  EXPECT_EQ(categories.at(0).label, "Search & tools");
  for (size_t g = 0; g < table.size(); ++g) {
    // sitesOf returns a more general pointer. The cast gives null for a wrong type or a missing
    // model, and the next line stops the test before it is used.
    auto* rows = dynamic_cast<SitesModel::SiteModel*>(sites.sitesOf(static_cast<int>(g)));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->count(), static_cast<int>(table[g].sites.size()));
    EXPECT_EQ(rows->at(0).url, table[g].sites[0].url);
    EXPECT_EQ(rows->at(0).name, table[g].sites[0].name);
  }
  // An index just outside either end gives null, so callers have to check the result.
  EXPECT_EQ(sites.sitesOf(-1), nullptr);
  EXPECT_EQ(sites.sitesOf(static_cast<int>(table.size())), nullptr);
  auto* search = dynamic_cast<SitesModel::SiteModel*>(sites.sitesOf(0));
  const SiteRow* bing = search->find("https://www.bing.com");
  ASSERT_TRUE(bing);
  EXPECT_EQ(bing->icon, "https://icons/www.bing.com");
  EXPECT_EQ(bing->letter, "B");
  EXPECT_EQ(search->find("https://duckduckgo.com")->icon, "") << "no favicon: the letter shows";

  // The spies are attached after the first load, so they count nothing but the signals of the
  // language change.
  QSignalSpy categoryRemovals(sites.categories(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy categoryResets(sites.categories(), &QAbstractItemModel::modelReset);
  QSignalSpy relabelled(sites.categories(), &QAbstractItemModel::dataChanged);
  QSignalSpy siteChanges(search, &QAbstractItemModel::dataChanged);
  QSignalSpy siteRemovals(search, &QAbstractItemModel::rowsRemoved);
  l10n::loadAppLocalizations(l10n::Locale{"fr", "", ""});
  // Changing the language takes two steps: the catalog is loaded first, then this value tells the
  // models. In the other order they could build their labels from the old texts.
  c.notifier(loadedLocaleProvider).setValue(std::string("fr"));
  idle();
  EXPECT_EQ(categories.at(0).label, "Recherche et outils");
  EXPECT_EQ(categoryRemovals.count() + categoryResets.count(), 0);
  ASSERT_FALSE(relabelled.empty());
  // Argument 2 of dataChanged is the list of changed roles. It has to name the label alone; an
  // empty list would mean that any role may have changed.
  for (const auto& args : relabelled)
    EXPECT_EQ(args.at(2).value<QList<int>>(),
              QList<int>{SitesModel::CategoryModel::roleOf("label")});
  // No signal at all came from the first category's sites, so a view has no reason to rebuild its
  // tiles.
  EXPECT_EQ(siteChanges.count() + siteRemovals.count(), 0);
  l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
  // Catalog and provider are both set back, so the two agree again when the test ends.
  c.notifier(loadedLocaleProvider).setValue(std::string("en"));
  idle();
}

}  // namespace
}  // namespace tw::home
