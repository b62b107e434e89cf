// The lines page and the service pages' view models on virtual time: rows, columns, tests and
// picking; service rows with their node watches; the manage page; the exit-address section and
// its start hold.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "home_fixture.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "platform/async/virtual_scheduler.h"
#include "base/unique_id.h"
#include "providers/app/runtime_providers.h"
#include "providers/state/proxies/delay_holders.h"
#include "providers/state/proxies/selection_providers.h"
#include "support/recording_view_host.h"
#include "views/lines/lines_view_model.h"
#include "views/services/exit_ip_model.h"
#include "views/services/service_manage_model.h"
#include "views/services/service_status_model.h"

namespace tw {
namespace {

using namespace std::chrono_literals;

// Runs the page view models against a state container whose core, exit-address source and
// neighbours are fakes, with time moved by a virtual scheduler. A test prepares the fakes'
// answers, writes to the container's notifiers or calls the model, drains the queued work with
// idle() and then reads the model or the stored settings. An answer must be in place before the
// step that asks for it. Tests that probe open the route first. The models hold a pointer to the
// container, so they live inside the test bodies and are gone before the fixture is torn down.
struct PageModels : ::testing::Test {
  // Declared first, so it exists before the fakes and the container and is destroyed after them.
  async::VirtualScheduler scheduler;
  std::shared_ptr<test::FakeNeighbours> n = std::make_shared<test::FakeNeighbours>();
  std::shared_ptr<testing::FakeRouteCore> core = std::make_shared<testing::FakeRouteCore>();
  std::shared_ptr<test::FakeExitIps> exits = std::make_shared<test::FakeExitIps>();
  std::shared_ptr<std::vector<std::string>> dismissed =
      std::make_shared<std::vector<std::string>>();
  // The fakes are shared with the overrides, so a test can change an answer or read the recorded
  // calls long after the container was built.
  state::Container c{test::homeOverrides(n, core, exits, dismissed)};
  test::Recorded messages;
  UserMessenger* previous = nullptr;

  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  PageModels() {
    previous = globalState().messenger;
    globalState().messenger = &messages;
  }
  // The global pointer refers to a member of this fixture. Without this step it would dangle into
  // the next test.
  ~PageModels() override { globalState().messenger = previous; }
  // Runs the work that is due now without moving the clock far enough to end a five second hold.
  // Time passes through advance().
  void idle() { scheduler.runUntilIdle(); }
  // Initialization and the connected status are set before the tracker attaches, and the first
  // idle() lets the attach run before its open request is answered. The snapshot's pair 1 and 1 is
  // the epoch and route version that the check answers in later tests carry.
  void liveRoute() {
    c.notifier(initProvider).setValue(true);
    c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
    c.notifier(routeTrackerProvider).attach();
    idle();
    core->answerOpen(RouteSnapshot{1, 1});
    idle();
  }
  void offerExitIp(bool offered) {
    GatewaySessionState s;
    s.ready = s.signedIn = true;
    gateway::GatewayBootstrap b;
    // The address alone makes the difference between offered and not offered. The session is ready
    // and signed in, and the attribution is present, in both cases.
    if (offered) b.exitIpUrl = "https://gw.example/v1/exit-ip";
    gateway::DataAttribution a;
    a.text = "Geo data by Example";
    b.dataAttributions = {a};
    s.bootstrap = b;
    c.notifier(gatewaySessionProvider).setValue(s);
    idle();
  }
  void setProxied(bool on) {
    // Having a run time at all is what counts as running, and nullopt is stopped. The value 1 has
    // no further meaning here.
    c.notifier(runTimeProvider).setValue(on ? std::optional<int64_t>(1) : std::nullopt);
    idle();
  }
};

Group group(std::string name, GroupType type, std::vector<std::string> members,
            std::optional<std::string> now = std::nullopt) {
  Group g;
  g.name = std::move(name);
  g.type = type;
  g.now = std::move(now);
  for (auto& m : members) g.all.push_back(Proxy{m, "Shadowsocks", std::nullopt, std::nullopt});
  return g;
}

gateway::GatewayLine gatewayLine(std::string proxy, std::string name, std::string region) {
  gateway::GatewayLine l;
  l.proxyName = std::move(proxy);
  l.name = std::move(name);
  l.region = std::move(region);
  return l;
}

TEST_F(PageModels, LinesRowsByColumnCount) {
  lines::LinesViewModel model(&c);
  idle();
  EXPECT_FALSE(model.hasPicker()) << "no selector group: only the empty state";
  EXPECT_FALSE(model.hasLines());

  // A picker of built-in outbounds only (a profile of direct lines) has no line to show.
  Group builtins = group("Proxy", GroupType::Selector, {});
  // The picker exists, since there is a selector group, but its one member is filtered out by
  // type. So hasPicker() and hasLines() can differ, and the page must ask for both.
  builtins.all = {Proxy{"DIRECT", "Direct", std::nullopt, std::nullopt}};
  c.notifier(groupsProvider).setValue({builtins});
  idle();
  EXPECT_TRUE(model.hasPicker());
  EXPECT_FALSE(model.hasLines()) << "an empty line list shows the empty state";

  // The members cover the three kinds of row: a described line with a region, a proxy that the
  // line list does not know, and a line whose region is in small letters.
  c.notifier(groupsProvider)
      .setValue({group("Proxy", GroupType::Selector, {"Auto", "jp-1", "x-1", "hk-1"}, "jp-1"),
                 group("Auto", GroupType::URLTest, {"jp-1", "hk-1"}, "hk-1")});
  gateway::LineList list;
  // The list describes two of the three proxies and has no x-1. The rows follow the group's member
  // order, so jp-1, x-1 and hk-1 end up as rows 0, 1 and 2.
  list.lines = {gatewayLine("jp-1", "日本 1", "JP"), gatewayLine("hk-1", "Hong Kong", "hk")};
  list.lines[0].rate = 2;
  list.lines[0].tags = {gateway::LineTag::game};
  c.notifier(test::testLinesProvider).setValue(list);
  idle();
  EXPECT_TRUE(model.hasLines());

  struct Row {
    double width;
    std::int64_t setting;
    int columns;
  };
  // Setting 0 lets the width decide: 600 gives one column, 640 and 700 give two. Settings 1 and 2
  // fix the number, so 900 stays at one and 500 stays at two.
  for (const Row& r :
       {Row{700, 0, 2}, Row{600, 0, 1}, Row{640, 0, 2}, Row{900, 1, 1}, Row{500, 2, 2}}) {
    // The settings are one value. Reading it, changing one field and writing it back keeps the
    // other settings as they were.
    auto app = c.read(appSettingProvider);
    app.lineColumns = r.setting;
    c.notifier(appSettingProvider).setValue(app);
    model.setWindowWidth(r.width);
    idle();
    EXPECT_EQ(model.columns(), r.columns) << r.width << " " << r.setting;
  }

  // One column: a flag tile for a region line, the glyph otherwise, the label without its flag.
  model.setWindowWidth(600);
  auto app = c.read(appSettingProvider);
  app.lineColumns = 0;
  c.notifier(appSettingProvider).setValue(app);
  idle();
  ASSERT_TRUE(model.hasAutomatic());
  // The rows as a view reads them: through the models' roles.
  auto role = [](const lines::LinesViewModel::RowModel& rows, int row, const char* name) {
    return rows.data(rows.index(row), lines::LinesViewModel::RowModel::roleOf(name));
  };
  ASSERT_EQ(model.automaticModel().count(), 1);
  EXPECT_EQ(role(model.automaticModel(), 0, "title"), "Auto (fastest)");
  EXPECT_EQ(role(model.automaticModel(), 0, "compact"), false);
  const auto& rows = model.lineModel();
  ASSERT_EQ(rows.count(), 3) << "the automatic group is not a line";
  EXPECT_EQ(role(rows, 0, "flag"), QString::fromUtf8("\U0001F1EF\U0001F1F5"));
  // The base name is "日本 1", so the English region name takes the place of the Chinese run. The
  // flag stays out of the title because the tile already draws it.
  EXPECT_EQ(role(rows, 0, "title"), "Japan 1");
  EXPECT_EQ(role(rows, 0, "subtitle"), "2x · Gaming");
  EXPECT_EQ(role(rows, 0, "selected"), true);
  EXPECT_EQ(role(rows, 1, "title"), "x-1") << "a proxy the list does not describe keeps its name";
  EXPECT_EQ(role(rows, 1, "subtitle"), "");
  EXPECT_EQ(role(rows, 2, "flag"), "") << "a region that is not two capitals: no flag";

  // Two columns: the flag goes back into the title and the rows are compact.
  model.setWindowWidth(700);
  idle();
  EXPECT_EQ(role(rows, 0, "title"), QString::fromUtf8("\U0001F1EF\U0001F1F5 Japan 1"));
  EXPECT_EQ(role(rows, 0, "flag"), "");
  EXPECT_EQ(role(rows, 0, "compact"), true);
  // The automatic row keeps its full form in both layouts.
  EXPECT_EQ(role(model.automaticModel(), 0, "compact"), false);

  // The switch in two columns stores one column; the page then stays at one.
  model.toggleColumns();
  idle();
  EXPECT_EQ(c.read(appSettingProvider).lineColumns, 1);
  model.setWindowWidth(1200);
  idle();
  EXPECT_EQ(model.columns(), 1);
  model.toggleColumns();
  idle();
  EXPECT_EQ(c.read(appSettingProvider).lineColumns, 2);
}

TEST_F(PageModels, TestAllIsBusyWhileAnyLineIsTested) {
  c.notifier(groupsProvider)
      .setValue({group("Proxy", GroupType::Selector, {"Auto", "jp-1", "hk-1"}, "jp-1"),
                 group("Auto", GroupType::URLTest, {"jp-1", "hk-1"}, "hk-1")});
  lines::LinesViewModel model(&c);
  idle();
  EXPECT_FALSE(model.testingAll());
  // A pending test is keyed by test URL and proxy name together, so the key must be built with the
  // same URL the model uses. The node tested is hk-1, not the selected jp-1, which shows that one
  // pending line is enough.
  const std::string key = delayTestKey(c.read(realTestUrlProvider(TestUrlArg{})), "hk-1");
  c.notifier(pendingDelayTestsProvider).setValue({{key, DelayTestPhase::running}});
  idle();
  EXPECT_TRUE(model.testingAll());
  // The whole map is replaced, so an empty one means that no test is left and the busy state ends.
  c.notifier(pendingDelayTestsProvider).setValue({});
  idle();
  EXPECT_FALSE(model.testingAll());
}

TEST_F(PageModels, PickingALineReturnsHome) {
  c.notifier(groupsProvider)
      .setValue({group("GLOBAL", GroupType::Selector, {"Proxy", "jp-1"}),
                 group("Proxy", GroupType::Selector, {"jp-1", "hk-1"}, "jp-1")});
  // Starting on the proxies page makes the later dashboard value proof that picking the line
  // changed the page.
  c.notifier(currentPageLabelProvider).setValue(PageLabel::proxies);
  lines::LinesViewModel model(&c);
  idle();
  model.pickLine("hk-1");
  idle();
  EXPECT_EQ(c.read(currentPageLabelProvider), PageLabel::dashboard);
  // The choice itself goes through the connect panel's chooseNode, tested with it.
}

ServiceCheck check(desktop::ServiceProbeStatus status, std::optional<int64_t> delay,
                   std::vector<std::string> chains = {},
                   std::optional<std::string> region = std::nullopt) {
  ServiceCheck k;
  k.status = status;
  k.delay = delay;
  k.chains = std::move(chains);
  k.region = std::move(region);
  return k;
}

TEST_F(PageModels, ServiceStatusWordsAndDots) {
  using S = desktop::ServiceProbeStatus;
  using services::StatusColor;
  struct Row {
    const char* name;
    ProbePhase phase;
    std::optional<ServiceCheck> check;
    std::string text;
    StatusColor color;
    StatusColor dot;
  };
  // With a check, its status gives the words and colours, and the delay is shown for an available
  // service alone: a timeout with delay 5 still reads "Timeout". Without a check, the phase
  // decides. The dot is none wherever there is no outcome yet, while the text keeps its secondary
  // colour.
  const std::vector<Row> rows = {
      {"available with delay", ProbePhase::fresh, check(S::available, 123), "123 ms",
       StatusColor::secondary, StatusColor::success},
      {"available", ProbePhase::fresh, check(S::available, std::nullopt), "Available",
       StatusColor::secondary, StatusColor::success},
      {"unavailable", ProbePhase::fresh, check(S::unavailable, 5), "Unavailable",
       StatusColor::error, StatusColor::error},
      {"restricted", ProbePhase::fresh, check(S::restricted, 5), "Access restricted",
       StatusColor::warning, StatusColor::warning},
      {"disallowed isp", ProbePhase::fresh, check(S::disallowedIsp, 5), "Disallowed ISP",
       StatusColor::warning, StatusColor::warning},
      {"blocked", ProbePhase::fresh, check(S::blocked, 5), "Blocked", StatusColor::warning,
       StatusColor::warning},
      {"region", ProbePhase::fresh, check(S::unsupportedRegion, 5), "Region not supported",
       StatusColor::warning, StatusColor::warning},
      {"originals", ProbePhase::fresh, check(S::originalsOnly, 5), "Originals only",
       StatusColor::warning, StatusColor::warning},
      {"coming soon", ProbePhase::fresh, check(S::comingSoon, 5), "Coming soon",
       StatusColor::warning, StatusColor::warning},
      {"timeout", ProbePhase::fresh, check(S::timeout, 5), "Timeout", StatusColor::error,
       StatusColor::error},
      {"failed check", ProbePhase::fresh, check(S::failed, 5), "Check failed", StatusColor::error,
       StatusColor::error},
      {"probing, no check", ProbePhase::probing, std::nullopt, "Loading…", StatusColor::secondary,
       StatusColor::none},
      {"failed, no check", ProbePhase::failed, std::nullopt, "Check failed", StatusColor::error,
       StatusColor::error},
      {"empty", ProbePhase::empty, std::nullopt, "Not checked", StatusColor::secondary,
       StatusColor::none},
      {"fresh without check", ProbePhase::fresh, std::nullopt, "Not checked",
       StatusColor::secondary, StatusColor::none},
  };
  for (const auto& row : rows) {
    const services::ServiceView view{row.phase, row.check};
    EXPECT_EQ(view.statusOf(), (services::StatusText{row.text, row.color})) << row.name;
    EXPECT_EQ(view.dotOf(), row.dot) << row.name;
  }
}

TEST_F(PageModels, ServiceRowsOutboundLines) {
  ServiceTarget target{"netflix", "Netflix", std::string("netflix"), std::nullopt};
  ProbeEntry<ServiceCheck> probing{ProbePhase::probing, std::nullopt, std::nullopt};
  // The last argument is the exit lookup of the node. Passing nullopt means that no such lookup is
  // offered, which is different from an entry that is still probing.
  auto row = services::serviceRowOf(target, probing, std::nullopt);
  EXPECT_TRUE(row.probing);
  // The bare view gives no dot while probing. The row puts the secondary colour in its place, so
  // the two answers differ on purpose of the display and should not be compared directly.
  EXPECT_EQ(row.dot, services::StatusColor::secondary) << "the dot while probing";
  EXPECT_EQ(row.letter, "N") << "no picture beside the test binary: the letter";

  ProbeEntry<ServiceCheck> fresh{ProbePhase::fresh,
                                 check(desktop::ServiceProbeStatus::available, 80, {"hk-1"}, "HK"),
                                 std::nullopt};
  // Without the exit check: the check's region as a flag and the node name.
  row = services::serviceRowOf(target, fresh, std::nullopt);
  EXPECT_EQ(row.place, "\U0001F1ED\U0001F1F0");
  EXPECT_EQ(row.node, "hk-1");
  EXPECT_FALSE(row.ipLoading);
  EXPECT_FALSE(row.ipTappable);
  // With it: loading until the node's address arrives, then the address (tappable).
  row = services::serviceRowOf(target, fresh, ProbeEntry<OutboundIp>{ProbePhase::probing, {}, {}});
  EXPECT_TRUE(row.ipLoading);
  OutboundIp ip;
  ip.exitIp.ip = "198.51.100.4";
  ip.exitIp.country = "JP";
  // The check says HK and the address says JP. The address was measured through the node, so its
  // country gives the flag.
  row = services::serviceRowOf(target, fresh, ProbeEntry<OutboundIp>{ProbePhase::fresh, ip, {}});
  EXPECT_EQ(row.place, "\U0001F1EF\U0001F1F5") << "the outbound country wins over the region";
  EXPECT_EQ(row.ip, "198.51.100.4");
  EXPECT_TRUE(row.ipTappable);
  // A failed lookup falls back to the place and the node name.
  row = services::serviceRowOf(target, fresh, ProbeEntry<OutboundIp>{ProbePhase::failed, {}, {}});
  // Failure has to end the loading state as well, or the row would wait for an address that does
  // not come.
  EXPECT_FALSE(row.ipLoading);
  EXPECT_EQ(row.node, "hk-1");
  // Nothing at all: a dash.
  row = services::serviceRowOf(target, ProbeEntry<ServiceCheck>{}, std::nullopt);
  EXPECT_TRUE(row.empty);

  // Icon names join a file path only when plain.
  EXPECT_EQ(services::safeIconName(std::string("disney-plus_2")), "disney-plus_2");
  for (const char* bad : {"../etc/passwd", "a/b", "Netflix", "x.svg", "", "a b"}) {
    EXPECT_EQ(services::safeIconName(std::string(bad)), std::nullopt) << bad;
  }
  EXPECT_EQ(services::firstGraphemeOf(""), "");
  // The flag is two code points but one visible character. Cutting after the first code point
  // would leave half a flag as the row's letter.
  EXPECT_EQ(services::firstGraphemeOf("\U0001F1EF\U0001F1F5 x"), "\U0001F1EF\U0001F1F5");
}

TEST_F(PageModels, ServiceRowsWatchTheirNodesOnlyWhenTheExitCheckIsOffered) {
  liveRoute();
  setProxied(true);
  // Set before the model exists, so checks that it starts by itself bring back no result and the
  // row tested below begins without one.
  core->serviceAnswer = {};
  services::ServiceStatusModel model(&c);
  idle();
  EXPECT_EQ(model.rows().size(), 13) << "the built-in targets";
  {
    // "Manage services" opens the service list by id.
    test::RecordingViewHost host(c, {views::PageId::ServiceManage});
    model.openManage();
    EXPECT_EQ(host.pages(), std::vector<views::PageId>{views::PageId::ServiceManage});
  }
  const auto targets = c.read(enabledServiceTargetsProvider);

  // A check that names a node, with the exit check not offered: no outbound probe.
  ServiceCheckItem item;
  item.name = targets[0].id;
  item.status = "available";
  item.delay = 90;
  // The node comes first in the chain and the group after it. The first entry, hk-1, is what the
  // model later watches.
  item.chains = {"hk-1", "Proxy"};
  item.region = "HK";
  item.coreEpoch = 1;
  item.routeVersion = 1;
  // The answer has to be stored before checkRow(), which is the call that asks the core for it.
  core->serviceAnswer = {item};
  model.checkRow(QString::fromStdString(targets[0].id));
  idle();
  EXPECT_EQ(model.rows()[0].statusText, "90 ms");
  EXPECT_TRUE(model.watchedNodes().empty());
  EXPECT_TRUE(core->outboundCalls.empty());

  // No new check is made here. The result already held names hk-1, so the offer alone starts the
  // watch, and withdrawing it ends the watch again.
  offerExitIp(true);
  EXPECT_EQ(model.watchedNodes(), (std::vector<std::string>{"hk-1"}));
  offerExitIp(false);
  EXPECT_TRUE(model.watchedNodes().empty());
}

// A live switch of the language words the rows and the exit tile again at once: no status word
// or detail stays in the language the page was shown in first.
TEST_F(PageModels, ServiceWordsFollowALiveLanguageSwitch) {
  liveRoute();
  gateway::ExitIp answer;
  answer.ip = "203.0.113.9";
  answer.country = "jp";
  exits->answer = answer;
  offerExitIp(true);
  // With no results, the rows stay at the pending word, which is the text compared in each
  // language below.
  core->serviceAnswer = {};
  services::ServiceStatusModel rows(&c);
  services::HomeExitIpModel tile(&c);
  idle();
  ASSERT_FALSE(rows.rows().empty());
  ASSERT_TRUE(tile.hasResult());
  // English comes last on purpose of order: the suite loads its texts once, so ending in another
  // language would change the words that later tests expect.
  for (const char* language : {"ar", "ko", "en"}) {
    SCOPED_TRACE(language);
    // The texts are loaded before the provider changes. The change is what makes the models word
    // their rows again, and by then the new texts must be there.
    l10n::loadAppLocalizations(l10n::Locale{language, "", ""});
    c.notifier(loadedLocaleProvider).setValue(std::string(language));
    idle();
    const auto l = currentAppLocalizations();
    EXPECT_EQ(rows.rows().front().statusText, l->servicePending().toStdString());
    // Measured directly: "Not connected" leads the details.
    EXPECT_TRUE(tile.details().startsWith(l->homeNotConnected())) << tile.details().toStdString();
  }
}

// A node's exit address opens the exit-address sheet: a button only while that sheet is built;
// without it the address is plain text and a stray open does nothing.
TEST_F(PageModels, ServiceRowsOfferTheNodeSheetOnlyOnceBuilt) {
  liveRoute();
  setProxied(true);
  offerExitIp(true);
  gateway::ExitIp exit;
  exit.ip = "198.51.100.4";
  exit.country = "jp";
  exits->answer = exit;
  // A complete answer from a request sent through the node: status 200, a body with the address,
  // the route's epoch and version, and a hit that ties the host of the exit address endpoint to
  // hk-1.
  OutboundIpResult through;
  through.statusCode = 200;
  through.body = R"({"ip":"198.51.100.4","country":"jp"})";
  through.chains = {"hk-1"};
  through.coreEpoch = 1;
  through.routeVersion = 1;
  through.nodeHits = {RouteHit{"gw.example", "hk-1", "hk-1"}};
  core->outboundAnswer = through;
  home::HomeActions unbuilt = c.read(home::homeActionsProvider);
  unbuilt.openExitIpSheet = decltype(unbuilt.openExitIpSheet)::missing("The exit address sheet");
  // The child container replaces the home actions and takes everything else from the parent. Both
  // passes therefore share the route, session and fakes, and differ in the sheet alone.
  state::Container without(c, {home::homeActionsProvider.overrideWithValue(unbuilt)});
  for (state::Container* container : {&c, &without}) {
    const bool built = container == &c;
    SCOPED_TRACE(built ? "built" : "not built");
    // A new model for each pass, since the container it reads from differs.
    services::ServiceStatusModel model(container);
    idle();
    const auto targets = c.read(enabledServiceTargetsProvider);
    ServiceCheckItem item;
    item.name = targets[0].id;
    item.status = "available";
    item.delay = 90;
    item.chains = {"hk-1", "Proxy"};
    item.coreEpoch = 1;
    item.routeVersion = 1;
    core->serviceAnswer = {item};
    model.checkRow(QString::fromStdString(targets[0].id));
    idle();
    const auto row = model.rows()[0];
    ASSERT_EQ(row.ip, "198.51.100.4");
    // The address is shown in both passes. Whether it can be tapped depends on the sheet.
    EXPECT_EQ(row.ipTappable, built);
    // Calls recorded before this point are dropped, so the comparison below sees what openNode()
    // caused and nothing else.
    n->calls.clear();
    model.openNode("hk-1");
    idle();
    EXPECT_EQ(n->calls,
              built ? std::vector<std::string>{"exit ip 'hk-1'"} : std::vector<std::string>{});
  }
}

TEST_F(PageModels, ManageKeepsOneServiceOnAndSavesTheOrder) {
  services::ServiceManageModel model(&c);
  idle();
  ASSERT_EQ(model.count(), 13);
  auto rows = model.rows();
  // The first two enabled services in the order are the shown ones. Switching off row 0 leaves
  // rows 1 and 2 as the first two, so row 2 becomes shown.
  EXPECT_EQ(rows[0].shown, true);
  EXPECT_EQ(rows[1].shown, true);
  EXPECT_EQ(rows[2].shown, false);
  const QString first = QString::fromStdString(rows[0].id);
  model.toggle(first);
  idle();
  EXPECT_EQ(c.read(appSettingProvider).disabledServices,
            (std::vector<std::string>{first.toStdString()}));
  EXPECT_EQ(model.rows()[2].shown, true) << "the next enabled one moves up";

  // Switch all but the last off: the last cannot be switched off.
  for (int i = 1; i < 12; ++i) model.toggle(QString::fromStdString(model.rows()[i].id));
  idle();
  const auto last = model.rows()[12];
  EXPECT_EQ(last.canToggle, false);
  // The model refuses by itself and does not rely on the view to disable the switch: the list
  // still has 12 entries afterwards.
  model.toggle(QString::fromStdString(last.id));
  idle();
  EXPECT_EQ(c.read(appSettingProvider).disabledServices.size(), 12u);
  // Switching a service on is allowed at any time, even with one left, and takes its id out of the
  // list: 12 becomes 11.
  model.toggle(first);
  idle();
  EXPECT_EQ(c.read(appSettingProvider).disabledServices.size(), 11u);
  // Switching off an id that is already in the list moves it to the end and does not add it twice,
  // so {a, b} becomes {b, a}.
  EXPECT_EQ(services::toggledDisabled({"a", "b"}, "a", false),
            (std::vector<std::string>{"b", "a"}));

  // Reordering saves every id in the new order, and the status page follows it.
  model.move(12, 0);
  idle();
  const auto order = c.read(appSettingProvider).serviceOrder;
  ASSERT_EQ(order.size(), 13u);
  EXPECT_EQ(order[0], last.id);
  EXPECT_EQ(model.rows()[0].id, last.id);
}

TEST_F(PageModels, ExitAddressSectionWatchesOnlyWhenOffered) {
  liveRoute();
  gateway::ExitIp answer;
  answer.ip = "203.0.113.9";
  answer.country = "jp";
  answer.countryName = "Japan";
  answer.asn = 64500;
  answer.ipType = gateway::ExitIpType::residential;
  exits->answer = answer;
  services::HomeExitIpModel model(&c);
  idle();
  EXPECT_FALSE(model.offered());
  // The model already exists and the route is live, so a fetch count of 0 shows that the missing
  // offer is what holds the check back.
  EXPECT_EQ(exits->fetches, 0) << "no probe without the endpoint";

  offerExitIp(true);
  idle();
  EXPECT_TRUE(model.offered());
  // Exactly one fetch: the offer must not start a second check for the same state.
  EXPECT_EQ(exits->fetches, 1);
  ASSERT_TRUE(model.hasResult());
  EXPECT_EQ(model.ip(), "203.0.113.9");
  // The answer has "jp" in small letters. It is raised to capitals before the flag is made, unlike
  // a line's region, where small letters give no flag.
  EXPECT_EQ(model.flag(), QString::fromUtf8("\U0001F1EF\U0001F1F5"));
  // Stopped: measured directly, so "Not connected" first and no type label.
  EXPECT_EQ(model.details(), "Not connected · Japan · AS64500");
  // The answer says residential, but the label stays empty because the address was measured
  // without the connection.
  EXPECT_EQ(model.typeLabel(), "");
  EXPECT_EQ(model.footer(), "") << "no geo source: no attribution";

  model.toggleHideIp();
  idle();
  EXPECT_TRUE(model.hideIp());
  // The switch is written to the app settings and does not live in the model alone, so another
  // reader of the settings sees the same value.
  EXPECT_TRUE(c.read(appSettingProvider).hideIp);
}

TEST_F(PageModels, ExitAddressTileTable) {
  struct Row {
    const char* name;
    std::optional<OutboundIp> result;
    bool failed;
    services::ExitIpTile tile;
  };
  OutboundIp proxied;
  proxied.exitIp.ip = "1.2.3.4";
  proxied.exitIp.country = "";
  proxied.exitIp.org = "";
  proxied.exitIp.ipType = gateway::ExitIpType::datacenter;
  // Copied from the first address and then changed, so the two rows differ in country, operator,
  // number and type but share the address.
  OutboundIp withOrg = proxied;
  withOrg.exitIp.country = "de";
  withOrg.exitIp.org = "Example Net";
  withOrg.exitIp.asn = 1;
  withOrg.exitIp.ipType = gateway::ExitIpType::unknown;
  // A result outranks the failure flag: the last row passes failed as true and the tile has it
  // false. That row also shows that the organisation replaces the AS number, that the country code
  // stands in for a missing country name, and that an unknown type has no label.
  const std::vector<Row> rows = {
      {"no result, failed", std::nullopt, true, {false, true, "", "", "", ""}},
      {"no result, loading", std::nullopt, false, {false, false, "", "", "", ""}},
      {"no country, no operator", proxied, false, {true, false, "", "Data center", "", "1.2.3.4"}},
      {"organisation over AS",
       withOrg,
       true,
       {true, false, "DE", "", "de · Example Net", "1.2.3.4"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(services::exitIpTileOf(row.result, row.failed), row.tile) << row.name;
  }
}

TEST_F(PageModels, AFailureRightAfterTheStartShowsAsLoadingForFiveSeconds) {
  liveRoute();
  exits->answer = std::nullopt;  // every check fails
  offerExitIp(true);
  services::HomeExitIpModel model(&c);
  idle();
  // While stopped there is no hold, so the failure shows at once. This is the state the start
  // below has to cover.
  EXPECT_TRUE(model.failed());
  // The change from stopped to running starts the hold. The check keeps failing, but until the
  // hold ends the model reports probing in place of failed.
  setProxied(true);
  idle();
  EXPECT_TRUE(model.held());
  EXPECT_TRUE(model.probing()) << "a failure within the hold shows as loading";
  EXPECT_FALSE(model.failed());
  // The two steps stand on either side of the limit: 4.9 seconds is still inside the hold, and 5.1
  // seconds is past it. The end of the hold must then bring out the failure without a new check
  // being asked for here.
  scheduler.advance(4900ms);
  EXPECT_TRUE(model.probing());
  scheduler.advance(200ms);
  EXPECT_FALSE(model.held());
  EXPECT_TRUE(model.failed());
  EXPECT_FALSE(model.probing());

  // Switching off ends the hold at once.
  setProxied(false);
  setProxied(true);
  EXPECT_TRUE(model.held());
  setProxied(false);
  EXPECT_FALSE(model.held());
}

}  // namespace
}  // namespace tw
