// The monitoring pages through the view fixture: the hub's rows, the connections table and
// cards, a detail sheet that closes its connection, the DNS and log cards, and review
// screenshots (light, dark, compact, right-to-left, Arabic).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QQmlProperty>
#include <QRegularExpression>
#include <QWheelEvent>
#include <set>
#include <QtQml/qqmlextensionplugin.h>

#include "actions/action_ports.h"
#include "actions/monitoring_core.h"
#include "platform/async/installed.h"
#include "platform/async/worker_pool.h"
#include "l10n/app_localizations.h"
#include "monitoring_fixture.h"
#include "providers/app/app_state_seeds.h"
#include "providers/app/list_holders.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "ui/navigation/base_navigator.h"
#include "ui/navigation/navigator.h"
#include "ui/table/table_column_model.h"
#include "views/monitoring/connections_view_model.h"
#include "views/monitoring/dns_queries_view_model.h"
#include "views/monitoring/requests_view_model.h"
#include "views/shared/home_actions.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)
#include "views/view_plugins.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

struct MonitoringViews : ::testing::Test {
  bool english = (AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  std::shared_ptr<ScriptedMonitoringCore> core = std::make_shared<ScriptedMonitoringCore>();
  TipDialog dialogs;
  // The logs page's mask is read on a worker.
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  ViewFixture f{overrides(), QSize(1100, 700)};
  std::unique_ptr<ShellRoot> root;

  std::vector<state::Override> overrides() {
    auto o = buildAppStateOverrides(AppState{});
    o.push_back(
        monitoringCoreProvider.overrideWithValue(std::static_pointer_cast<MonitoringCore>(core)));
    return o;
  }
  void SetUp() override {
    ShellRoot::Parts parts;
    parts.tipDialog = &dialogs;
    root = std::make_unique<ShellRoot>(f.container(), parts);
    ShellRoot::install(&f.engine(), root.get());
    core->connections = {connection("c1", 2048, "curl", {"HK-1", "Proxy"}),
                         connection("c2", 900'000, "firefox"), connection("c3", 0, "")};
    core->connections[2].metadata.host.clear();
    core->connections[2].metadata.destinationIP = "10.0.0.3";
  }
  void TearDown() override { f.unload(); }

  // The page as the first page of a navigator, so its detail sheets have somewhere to open, with
  // the shell's page table on that navigator for the pages its view models open by id.
  QQuickItem* load(const char* page) {
    const QByteArray qml =
        QByteArray(
            "import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.ViewKit\nimport "
            "Tarnwick.Views.Account\nimport Tarnwick.Views.Monitoring\nimport "
            "Tarnwick.Views.Navigation\nimport Tarnwick.Views.Shared\n"
            "Rectangle { color: Theme.colors.surface\n"
            "  property real textScale: 1\n  MediaScope.textScale: textScale\n"
            "  ViewSizeReporter { anchors.fill: parent }\n"
            "  ViewRequestHost { from: nav; table: NavShellPages {} }\n"
            "  Navigator { id: nav; anchors.fill: parent\n    initialPage: Component { ") +
        page + " {} } }\n  PopupLayer { anchors.fill: parent }\n}\n";
    auto* view = f.load(qml);
    f.advance(1200ms);
    return view;
  }

  // The logs page over `count` info lines, compact, followed at its end; its card list.
  QQuickItem* followedLogOf(int count) {
    std::vector<Log> lines;
    for (int i = 0; i < count; ++i)
      lines.push_back(Log{LogLevel::info, "line " + std::to_string(i), "2025-03-01 10:00:00"});
    f.container().notifier(logsProvider).addAll(lines);
    f.resize(QSize(420, 760));
    if (!load("LogsPage")) return nullptr;
    f.advance(400ms);
    return f.find("logCards");
  }
  // Light, dark and right-to-left at the current size.
  void shots(const QString& name) {
    f.settle();
    EXPECT_FALSE(f.screenshot(name).isEmpty());
    f.setDark(true);
    f.advance(300ms);
    EXPECT_FALSE(f.screenshot(name).isEmpty());
    f.setRightToLeft(true);
    f.advance(100ms);
    EXPECT_FALSE(f.screenshot(name).isEmpty());
    f.setDark(false);
    f.setRightToLeft(false);
    f.advance(300ms);
  }
  // The table's header cell of a column, found through the column model the table shows.
  QQuickItem* header(const char* key) {
    QQuickItem* table = f.find("recordTable");
    auto* columns = table ? table->property("columns").value<ui::TableColumnModel*>() : nullptr;
    const int i = columns ? columns->indexOf(key) : -1;
    return i < 0 ? nullptr : f.find(QStringLiteral("tableHeader%1").arg(i));
  }
  void fillLists() {
    auto& c = f.container();
    for (int i = 0; i < 6; ++i) {
      auto r = connection("r" + std::to_string(i), 1000 * i, i % 2 ? "curl" : "wget");
      r.start = Timestamp::ofMicros(1'700'000'000'000'000 + i * 1'000'000);
      c.notifier(requestsProvider).addRequest(r);
      DnsQuery q;
      q.domain = "host" + std::to_string(i) + ".example.test";
      q.type = i % 3 ? "A" : "AAAA";
      q.initiator = DnsQueryInitiator::rule;
      q.answers = {"93.184.216." + std::to_string(i)};
      q.rcode = i == 4 ? "NXDOMAIN" : "NOERROR";
      q.cached = i == 2;
      q.delay = 12 * i;
      q.upstream = "system";
      q.time = Timestamp::ofMicros(1'700'000'000'000'000 + i * 1'000'000);
      c.notifier(dnsQueriesProvider).addDnsQuery(q);
    }
    c.notifier(logsProvider)
        .add(Log{LogLevel::info,
                 "[TCP] 127.0.0.1:50000(curl) --> example.com:443 match "
                 "DomainSuffix(example.com) using Proxy",
                 "2025-03-01 10:00:00"});
    c.notifier(logsProvider)
        .add(Log{LogLevel::error,
                 "[TCP] dial HK-1 (match Match()) 10.0.0.2:1234 --> h.test:443 "
                 "error: connect refused",
                 "2025-03-01 10:00:01"});
    c.notifier(logsProvider)
        .add(Log{LogLevel::warning, "[APP] the core restarted", "2025-03-01 10:00:02"});
    c.notifier(logsProvider).add(Log{LogLevel::info, "no tag here", "2025-03-01 10:00:03"});
  }
};

TEST_F(MonitoringViews, TheHubLeadsToTheFourPages) {
  ASSERT_TRUE(load("TroubleshootPage"));
  for (const char* name : {"troubleshoot_liveConnections", "troubleshoot_recentRequests",
                           "troubleshoot_dnsQueries", "troubleshoot_logs"})
    EXPECT_NE(f.find(name), nullptr) << name;
  shots("troubleshoot");
  // Each row opens its page by id on the hub's navigator, and Back comes back to the hub. On a
  // compact window: the pages show their cards.
  f.resize(QSize(420, 760));
  f.advance(300ms);
  const struct {
    const char* row;
    const char* shown;
  } rows[] = {{"troubleshoot_liveConnections", "connectionCards"},
              {"troubleshoot_recentRequests", "requestCards"},
              {"troubleshoot_dnsQueries", "dnsCards"},
              {"troubleshoot_logs", "logCards"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    f.click(f.find(r.row));
    f.advance(800ms);
    QQuickItem* shown = f.find(r.shown);
    ASSERT_NE(shown, nullptr);
    if (std::string_view(r.row) == "troubleshoot_liveConnections")
      EXPECT_FALSE(f.screenshot("troubleshoot-opened-connections").isEmpty());
    ui::BaseNavigator::navigatorFor(shown)->pop();
    f.advance(800ms);
    EXPECT_EQ(f.find(r.shown), nullptr);
  }
}

// Each table page opened from the hub and left again: its cells go with it without a script
// error (which would also fill the log page), wide and compact.
TEST_F(MonitoringViews, LeavingATablePageLogsNothing) {
  fillLists();
  for (const QSize size : {QSize(1280, 800), QSize(420, 760)}) {
    f.resize(size);
    ASSERT_TRUE(load("TroubleshootPage"));
    for (const char* name : {"troubleshoot_liveConnections", "troubleshoot_recentRequests",
                             "troubleshoot_dnsQueries", "troubleshoot_logs"}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.width()));
      f.click(f.find(name));
      f.advance(800ms);
      auto* nav = f.findWhere([](QQuickItem* i) { return qobject_cast<ui::Navigator*>(i); });
      ASSERT_TRUE(nav);
      QMetaObject::invokeMethod(nav, "handleBack");
      f.advance(800ms);
      ASSERT_NE(f.find(name), nullptr) << "back on the hub";
      EXPECT_EQ(f.warnings().take().join("\n").toStdString(), "");
    }
  }
}

// The Me page's help section leads to the hub, as a full page of the navigator.
TEST_F(MonitoringViews, TheMePageOpensTheHub) {
  ASSERT_TRUE(load("GatewayAccountView"));
  QQuickItem* row = f.find("mineTroubleshoot");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->property("title").toString(), "Troubleshooting");
  f.click(row);
  f.advance(600ms);
  EXPECT_NE(f.find("troubleshoot_liveConnections"), nullptr);
}

// The home and service pages' exit-address hook opens the sheet of its probe key by id through
// the host their section carries; with no host on screen it fails instead of showing nothing.
TEST_F(MonitoringViews, TheExitAddressHookOpensTheSheetOfItsKey) {
  const auto open = f.container().read(home::homeActionsProvider).openExitIpSheet;
  ASSERT_TRUE(open.built());
  auto none = open(f.container(), "HK-1");
  f.advance(50ms);
  EXPECT_TRUE(none.hasError());
  none.ignore();
  ASSERT_TRUE(load("ExitIpSheetHost"));
  EXPECT_EQ(f.find("exitIpRows"), nullptr);
  auto shown = open(f.container(), "HK-1");
  f.advance(600ms);
  EXPECT_FALSE(shown.hasError());
  QQuickItem* rows = f.find("exitIpRows");
  ASSERT_NE(rows, nullptr);
  QQuickItem* sheet = rows;
  while (sheet && sheet->property("probeKey").isNull()) sheet = sheet->parentItem();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->property("probeKey").toString(), "HK-1");
  EXPECT_FALSE(f.screenshot("exit-ip-opened").isEmpty());
}

// The columns are chosen at the page's width, not at what the margins leave of it: a page 1000
// wide is wide.
TEST_F(MonitoringViews, ColumnsAreChosenAtThePageWidth) {
  auto has = [](ui::TableColumnModel& m, const char* id) { return m.indexOf(id) >= 0; };
  struct Case {
    double width;
    bool wide;
  };
  for (const Case c : {Case{999, false}, Case{1000, true}}) {
    monitoring::ConnectionsViewModel live(&f.container(), nullptr);
    monitoring::RequestsViewModel requests(&f.container(), nullptr);
    monitoring::DnsQueriesViewModel dns(&f.container(), nullptr);
    live.setWidth(c.width);
    requests.setWidth(c.width);
    dns.setWidth(c.width);
    EXPECT_EQ(has(*live.columns(), "rule"), c.wide) << c.width;
    EXPECT_EQ(has(*live.columns(), "traffic"), !c.wide) << c.width;
    EXPECT_EQ(has(*requests.columns(), "download"), c.wide) << c.width;
    EXPECT_EQ(has(*requests.columns(), "traffic"), !c.wide) << c.width;
    EXPECT_EQ(has(*dns.columns(), "upstream"), c.wide) << c.width;
    EXPECT_EQ(dns.columns()->count(), c.wide ? 7 : 6) << c.width;
  }
}

TEST_F(MonitoringViews, ConnectionsTableDetailAndClose) {
  ASSERT_TRUE(load("ConnectionsPage"));
  f.advance(1100ms);
  ASSERT_NE(f.find("recordCell_c1_0"), nullptr);
  EXPECT_NE(header("downloadSpeed"), nullptr);
  shots("connections-wide");
  // The close button closes its row's connection and opens nothing.
  ASSERT_NE(f.find("recordClose_c2"), nullptr);
  f.click(f.find("recordClose_c2"));
  f.advance(600ms);
  EXPECT_EQ(core->closed, std::vector<std::string>{"c2"});
  EXPECT_EQ(f.find("recordDetailRows"), nullptr);
  f.click(f.find("recordCell_c1_0"));
  f.advance(600ms);
  ASSERT_NE(f.find("recordDetailRows"), nullptr);
  f.advance(200ms);
  shots("connections-detail");
  f.resize(QSize(420, 760));
  f.advance(600ms);
}

// A card's tap opens the same details through the page's host, as a sheet of the compact page,
// light, dark and mirrored in Arabic.
TEST_F(MonitoringViews, ACompactConnectionsDetailSheet) {
  f.resize(QSize(420, 760));
  ASSERT_TRUE(load("ConnectionsPage"));
  f.advance(1100ms);
  ASSERT_NE(f.find("trackerCard_c1"), nullptr);
  EXPECT_EQ(f.find("recordDetailRows"), nullptr);
  f.click(f.find("trackerCard_c1"));
  f.advance(800ms);
  QQuickItem* rows = f.find("recordDetailRows");
  ASSERT_NE(rows, nullptr);
  QQuickItem* page = rows;
  while (page && page->property("closeKey").isNull()) page = page->parentItem();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->property("closeKey").toString(), "c1");
  EXPECT_EQ(page->property("title").toString(), "Connection details");
  EXPECT_NE(page->property("closer").value<QObject*>(), nullptr);
  shots("connections-detail-compact");
  // Opened again in Arabic, so its title is asked in Arabic too.
  auto* nav = f.findWhere([](QQuickItem* i) { return qobject_cast<ui::Navigator*>(i); });
  ASSERT_TRUE(nav);
  QMetaObject::invokeMethod(nav, "handleBack");
  f.advance(800ms);
  ASSERT_EQ(f.find("recordDetailRows"), nullptr);
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f.setRightToLeft(true);
  f.advance(300ms);
  f.click(f.find("trackerCard_c1"));
  f.advance(800ms);
  ASSERT_NE(f.find("recordDetailRows"), nullptr);
  EXPECT_FALSE(f.screenshot("connections-detail-arabic").isEmpty());
  f.setRightToLeft(false);
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

TEST_F(MonitoringViews, CompactPagesShowCards) {
  fillLists();
  f.resize(QSize(420, 760));
  ASSERT_TRUE(load("ConnectionsPage"));
  f.advance(1100ms);
  EXPECT_NE(f.find("trackerCard_c2"), nullptr);
  shots("connections-compact");
  ASSERT_TRUE(load("RequestsPage"));
  EXPECT_NE(f.find("requestCards"), nullptr);
  shots("requests-compact");
  ASSERT_TRUE(load("DnsQueriesPage"));
  EXPECT_NE(f.find("dnsCards"), nullptr);
  shots("dns-compact");
  ASSERT_TRUE(load("LogsPage"));
  EXPECT_NE(f.find("logCards"), nullptr);
  shots("logs-compact");
}

TEST_F(MonitoringViews, WideTablesOfRequestsAndDns) {
  fillLists();
  ASSERT_TRUE(load("RequestsPage"));
  EXPECT_NE(header("time"), nullptr);
  shots("requests-wide");
  ASSERT_TRUE(load("DnsQueriesPage"));
  EXPECT_NE(header("elapsed"), nullptr);
  shots("dns-wide");
  ASSERT_TRUE(load("LogsPage"));
  shots("logs-wide");
}

// A full log gains as many lines as it drops, so its count stays: the page still follows the end.
TEST_F(MonitoringViews, AFullLogStillFollowsItsEnd) {
  auto& logs = f.container().notifier(logsProvider);
  std::vector<Log> lines;
  for (size_t i = 0; i < kLogsCapacity; ++i)
    lines.push_back(Log{LogLevel::info, "line " + std::to_string(i), "2025-03-01 10:00:00"});
  logs.addAll(lines);
  ASSERT_TRUE(load("LogsPage"));
  QQuickItem* cards = f.find("logCards");
  ASSERT_NE(cards, nullptr);
  f.advance(400ms);
  for (int round = 0; round < 2; ++round) {
    std::vector<Log> more;
    for (int i = 0; i < 50; ++i)
      more.push_back(Log{LogLevel::warning, "more " + std::to_string(i), "2025-03-01 10:00:01"});
    logs.addAll(more);
    f.advance(400ms);
    auto* vm = cards->property("viewModel").value<QObject*>();
    ASSERT_TRUE(vm);
    EXPECT_EQ(vm->property("count").toInt(), static_cast<int>(kLogsCapacity));
    // While it follows, the list holds only the tail that fits on screen.
    EXPECT_LT(cards->property("count").toInt(), 40);
    // The newest card is on screen, at the bottom.
    const std::uint64_t last = kLogsCapacity + 50 * (round + 1) - 1;
    QQuickItem* newest = f.find(QStringLiteral("logCard_%1").arg(last));
    ASSERT_NE(newest, nullptr) << round;
    const QPointF at = newest->mapToItem(cards, QPointF(0, 0));
    EXPECT_TRUE(newest->isVisible()) << round;
    EXPECT_GE(at.y(), 0) << round;
    EXPECT_LE(at.y() + newest->height(), cards->height() + 1) << round;
    // An update rebinds only the cards on screen: no row of the tail keeps its card built far
    // above it (a list's current item is, wherever it is). Pooled cards keep older rows' names.
    auto* content = cards->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(content);
    const std::uint64_t first = last + 1 - cards->property("count").toULongLong();
    int checked = 0;
    for (QQuickItem* card : content->childItems()) {
      const QString name = card->objectName();
      if (!name.startsWith("logCard_") || name.mid(8).toULongLong() < first) continue;
      ++checked;
      const double top = card->mapToItem(cards, QPointF(0, 0)).y();
      EXPECT_GT(top + card->height(), -cards->height() / 2)
          << card->objectName().toStdString() << " at " << top;
      EXPECT_LT(top, cards->height() * 1.5) << card->objectName().toStdString() << " at " << top;
    }
    EXPECT_GT(checked, 0) << round;
  }
}

// Dragging a followed log brings back every line above the tail, without moving the cards on
// screen; a drag that ends away from the end stops following, and one back at the end follows
// (and cuts the tail) again. The scrollbar's thumb stands for the whole log all along.
TEST_F(MonitoringViews, DraggingAFollowedLogKeepsItsCardsInPlace) {
  QQuickItem* cards = followedLogOf(2000);
  ASSERT_TRUE(cards);
  auto* vm = cards->property("viewModel").value<QObject*>();
  ASSERT_TRUE(vm);
  const int tail = cards->property("count").toInt();
  ASSERT_LT(tail, 40);
  EXPECT_LT(cards->property("visibleArea").value<QObject*>()->property("heightRatio").toDouble(),
            0.05);
  QQuickItem* newest = f.find("logCard_1999");
  ASSERT_TRUE(newest);
  const double before = newest->mapToItem(cards, QPointF(0, 0)).y();

  // In the list's margin beside the cards: a press on a card's text selects it instead.
  const QPointF start = cards->mapToScene(QPointF(8, cards->height() / 2));
  f.press(start);
  for (int step = 1; step <= 6; ++step) {
    f.move(start + QPointF(0, step * 4));
    f.advance(16ms);
  }
  EXPECT_EQ(cards->property("count").toInt(), 2000);
  EXPECT_NEAR(newest->mapToItem(cards, QPointF(0, 0)).y(), before + 24 - 12, 14)
      << "the newest card moved with the finger only";
  for (int step = 7; step <= 30; ++step) {
    f.move(start + QPointF(0, step * 12));
    f.advance(16ms);
  }
  f.release(start + QPointF(0, 360));
  f.advance(3000ms);
  EXPECT_FALSE(vm->property("following").toBool());
  EXPECT_EQ(cards->property("count").toInt(), 2000);
  // New lines do not pull the reader down.
  f.container().notifier(logsProvider).add(Log{LogLevel::info, "one more", "2025-03-01 10:00:01"});
  f.advance(400ms);
  EXPECT_FALSE(cards->property("atYEnd").toBool());

  // Back to the end: following, and the tail again.
  QMetaObject::invokeMethod(cards, "positionViewAtEnd");
  QMetaObject::invokeMethod(vm, "beginBrowsing");
  QMetaObject::invokeMethod(vm, "endBrowsing", Q_ARG(bool, true));
  f.advance(400ms);
  EXPECT_TRUE(vm->property("following").toBool());
  EXPECT_LT(cards->property("count").toInt(), 40);
  QQuickItem* last = f.find("logCard_2000");
  ASSERT_TRUE(last);
  EXPECT_LE(last->mapToItem(cards, QPointF(0, last->height())).y(), cards->height() + 1);
}

// The wheel moves a followed log as a drag does: every line comes back, and the page stops
// following where the wheel left it.
TEST_F(MonitoringViews, TheWheelBringsBackTheLinesAboveTheTail) {
  QQuickItem* cards = followedLogOf(500);
  ASSERT_TRUE(cards);
  auto* vm = cards->property("viewModel").value<QObject*>();
  ASSERT_TRUE(vm);
  ASSERT_LT(cards->property("count").toInt(), 40);
  const QPointF at = cards->mapToScene(QPointF(cards->width() / 2, cards->height() / 2));
  for (int step = 0; step < 3; ++step) {
    QWheelEvent wheel(at, at, {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&f.window(), &wheel);
    f.advance(16ms);
  }
  EXPECT_EQ(cards->property("count").toInt(), 500);
  f.advance(1000ms);
  EXPECT_FALSE(vm->property("following").toBool());
  EXPECT_EQ(cards->property("count").toInt(), 500);
}

TEST_F(MonitoringViews, ArabicMirrors) {
  fillLists();
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f.setRightToLeft(true);
  ASSERT_TRUE(load("ConnectionsPage"));
  f.advance(1100ms);
  EXPECT_FALSE(f.screenshot("connections-arabic").isEmpty());
  ASSERT_TRUE(load("LogsPage"));
  EXPECT_FALSE(f.screenshot("logs-arabic").isEmpty());
  f.resize(QSize(420, 760));
  ASSERT_TRUE(load("DnsQueriesPage"));
  EXPECT_FALSE(f.screenshot("dns-arabic-compact").isEmpty());
  f.setRightToLeft(false);
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// The time column fits a whole time at every text scale the theme offers: no "11:13:…".
TEST_F(MonitoringViews, ATimeIsNeverCutAtAnyTextScale) {
  auto& c = f.container();
  const char* clocks[] = {"23:59:59", "08:48:08", "00:00:00"};
  for (int i = 0; i < 3; ++i) {
    const QDateTime local(QDate(2025, 3, 1), QTime::fromString(clocks[i], "hh:mm:ss"));
    const auto at = Timestamp::ofMicros(local.toMSecsSinceEpoch() * 1000);
    auto r = connection("t" + std::to_string(i), 1000 * i, "curl");
    r.start = at;
    c.notifier(requestsProvider).addRequest(r);
    DnsQuery q;
    q.domain = "t" + std::to_string(i) + ".example.test";
    q.type = "A";
    q.rcode = "NOERROR";
    q.upstream = "system";
    q.time = at;
    c.notifier(dnsQueriesProvider).addDnsQuery(q);
  }
  // Every shown clock text of the table, with whether it is cut.
  auto clockCells = [&] {
    std::vector<std::pair<QString, bool>> out;
    const QRegularExpression clock("^\\d\\d:\\d\\d:\\d\\d$");
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      const QString text = item->property("text").toString();
      if (clock.match(text).hasMatch() && item->property("truncated").isValid())
        out.emplace_back(text, item->property("truncated").toBool());
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    if (QQuickItem* table = f.find("recordTable")) visit(table);
    return out;
  };
  for (const char* page : {"RequestsPage", "DnsQueriesPage"}) {
    for (const double scale : {0.8, 1.0, 1.4}) {
      for (const int width : {760, 1280}) {
        SCOPED_TRACE(std::string(page) + " at " + std::to_string(width) + ", text scale " +
                     std::to_string(scale));
        f.resize(QSize(width, 700));
        ASSERT_TRUE(load(page));
        QQuickItem* root = f.view();
        root->setProperty("textScale", scale);
        f.advance(400ms);
        const auto cells = clockCells();
        EXPECT_EQ(cells.size(), 3u) << "every row shows its time";
        for (const auto& [text, cut] : cells) EXPECT_FALSE(cut) << text.toStdString();
        if (scale == 1.4 && width == 760) shots(QString("time-column-%1").arg(page));
      }
    }
  }
  // In Arabic, mirrored, at the largest text.
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f.setRightToLeft(true);
  f.resize(QSize(760, 700));
  ASSERT_TRUE(load("DnsQueriesPage"));
  f.view()->setProperty("textScale", 1.4);
  f.advance(400ms);
  const auto cells = clockCells();
  EXPECT_EQ(cells.size(), 3u);
  for (const auto& [text, cut] : cells) EXPECT_FALSE(cut) << "Arabic: " << text.toStdString();
  EXPECT_FALSE(f.screenshot("time-column-arabic").isEmpty());
  f.setRightToLeft(false);
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// Every header label shows whole in the header's font at every text scale, in English and in
// Arabic, whose labels run longer ("المدة" under Took): fixed columns grow with their labels.
TEST_F(MonitoringViews, NoHeaderIsCutAtAnyTextScale) {
  fillLists();
  // Every shown header label of the table, with whether it is cut.
  auto headerLabels = [&] {
    std::vector<std::pair<QString, bool>> out;
    QQuickItem* table = f.find("recordTable");
    if (!table) return out;
    std::function<void(QQuickItem*, bool)> visit = [&](QQuickItem* item, bool inHeader) {
      if (!item->isVisible()) return;
      inHeader = inHeader || item->objectName().startsWith("tableHeader");
      const QString text = item->property("text").toString();
      if (inHeader && !text.isEmpty() && item->property("truncated").isValid())
        out.emplace_back(text, item->property("truncated").toBool());
      for (QQuickItem* child : item->childItems()) visit(child, inHeader);
    };
    visit(table, false);
    return out;
  };
  for (const char* language : {"en", "ar"}) {
    AppLocalizations::load(l10n::Locale{language, "", ""});
    f.setRightToLeft(std::string(language) == "ar");
    for (const char* page : {"ConnectionsPage", "RequestsPage", "DnsQueriesPage"}) {
      for (const double scale : {0.8, 1.0, 1.4}) {
        for (const int width : {760, 1000, 1280}) {
          SCOPED_TRACE(std::string(language) + " " + page + " at " + std::to_string(width) +
                       ", text scale " + std::to_string(scale));
          f.resize(QSize(width, 700));
          ASSERT_TRUE(load(page));
          f.view()->setProperty("textScale", scale);
          f.advance(400ms);
          const auto labels = headerLabels();
          EXPECT_GE(labels.size(), 4u) << "the header shows its labels";
          for (const auto& [text, cut] : labels) EXPECT_FALSE(cut) << text.toStdString();
          if (scale == 1.4 && width == 760)
            EXPECT_FALSE(f.screenshot(QString("headers-%1-%2").arg(page, language)).isEmpty());
        }
      }
    }
  }
  f.setRightToLeft(false);
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// The fixed columns' widest values show whole at every text scale: a query type, an initiator, a
// delay, an amount ("AAAA" was cut at the largest text).
TEST_F(MonitoringViews, NoFixedCellIsCutAtAnyTextScale) {
  auto& c = f.container();
  const char* types[] = {"AAAA", "HTTPS", "A"};
  const DnsQueryInitiator initiators[] = {DnsQueryInitiator::proxy, DnsQueryInitiator::direct,
                                          DnsQueryInitiator::other};
  for (int i = 0; i < 3; ++i) {
    auto r = connection("w" + std::to_string(i), 1023LL * 1024 * 1024 + 900 * 1024 * 1024 / 1000,
                        "curl");
    r.upload = 999LL * 1024 * 1024 * 1024;
    r.metadata.network = i % 2 ? "udp" : "tcp";
    r.start = Timestamp::ofMicros(1'700'000'000'000'000 + i * 1'000'000);
    c.notifier(requestsProvider).addRequest(r);
    DnsQuery q;
    q.domain = "w" + std::to_string(i) + ".example.test";
    q.type = types[i];
    q.initiator = initiators[i];
    q.rcode = "NOERROR";
    q.delay = 9999;
    q.upstream = "system";
    q.time = r.start;
    c.notifier(dnsQueriesProvider).addDnsQuery(q);
  }
  struct Page {
    const char* name;
    std::vector<const char*> columns;
  };
  const Page pages[] = {{"DnsQueriesPage", {"type", "initiator", "elapsed"}},
                        {"RequestsPage", {"protocol", "download", "upload", "traffic"}}};
  // The shown cells of the named columns, with their texts and whether each is cut.
  auto fixedCells = [&](const Page& page) {
    std::vector<std::pair<QString, bool>> out;
    QQuickItem* table = f.find("recordTable");
    auto* model = table ? table->property("columns").value<ui::TableColumnModel*>() : nullptr;
    if (!model) return out;
    std::set<QString> suffixes;
    for (const char* key : page.columns)
      if (const int i = model->indexOf(key); i >= 0) suffixes.insert("_" + QString::number(i));
    std::function<void(QQuickItem*, bool)> visit = [&](QQuickItem* item, bool inCell) {
      if (!item->isVisible()) return;
      const QString name = item->objectName();
      if (name.startsWith("recordCell_"))
        inCell = suffixes.count(name.mid(name.lastIndexOf('_'))) > 0;
      if (inCell && item->property("truncated").isValid())
        out.emplace_back(item->property("text").toString(), item->property("truncated").toBool());
      for (QQuickItem* child : item->childItems()) visit(child, inCell);
    };
    visit(table, false);
    return out;
  };
  for (const char* language : {"en", "ar"}) {
    AppLocalizations::load(l10n::Locale{language, "", ""});
    f.setRightToLeft(std::string(language) == "ar");
    for (const Page& page : pages) {
      for (const double scale : {0.8, 1.0, 1.4}) {
        for (const int width : {760, 1280}) {
          SCOPED_TRACE(std::string(language) + " " + page.name + " at " + std::to_string(width) +
                       ", text scale " + std::to_string(scale));
          f.resize(QSize(width, 700));
          ASSERT_TRUE(load(page.name));
          f.view()->setProperty("textScale", scale);
          f.advance(400ms);
          const auto cells = fixedCells(page);
          EXPECT_FALSE(cells.empty()) << "the fixed columns show their cells";
          for (const auto& [text, cut] : cells) EXPECT_FALSE(cut) << text.toStdString();
        }
      }
    }
  }
  f.setRightToLeft(false);
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

TEST_F(MonitoringViews, ExitIpSheetPlaceholdersAndHiddenAddress) {
  f.resize(QSize(420, 760));
  ASSERT_TRUE(load("ExitIpSheet"));
  EXPECT_NE(f.find("exitIpRow_ip"), nullptr);
  EXPECT_NE(f.find("hideIpRow"), nullptr);
  shots("exit-ip-unprobed");
}

// The requests, DNS and log pages carry a floating scrollbar over the list they show (table or
// cards), whose thumb, held, names the time of the row under it.
TEST_F(MonitoringViews, FloatingScrollbarsNameTheTimeUnderTheThumb) {
  fillLists();
  auto& c = f.container();
  for (int i = 0; i < 60; ++i) {
    auto r = connection("m" + std::to_string(i), i);
    r.start = Timestamp::ofMicros(1'700'000'000'000'000 + (10 + i) * 1'000'000);
    c.notifier(requestsProvider).addRequest(r);
    DnsQuery q;
    q.domain = "more" + std::to_string(i) + ".test";
    q.time = r.start;
    c.notifier(dnsQueriesProvider).addDnsQuery(q);
    c.notifier(logsProvider).add(Log{LogLevel::info, "more", "2025-03-01 11:00:00"});
  }
  struct Case {
    const char* page;
    const char* bar;
    QSize size;
    const char* list;  // objectName of the list it scrolls, empty for the table
  };
  for (const Case k : {Case{"RequestsPage", "requestsScrollbar", {1100, 700}, ""},
                       Case{"RequestsPage", "requestsScrollbar", {420, 760}, "requestCards"},
                       Case{"DnsQueriesPage", "dnsScrollbar", {1100, 700}, ""},
                       Case{"LogsPage", "logsScrollbar", {420, 760}, "logCards"}}) {
    SCOPED_TRACE(std::string(k.page) + " " + std::to_string(k.size.width()));
    f.resize(k.size);
    ASSERT_TRUE(load(k.page));
    f.advance(400ms);
    QQuickItem* bar = f.find(k.bar);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    auto* flick = bar->property("flickable").value<QQuickItem*>();
    ASSERT_TRUE(flick);
    QQuickItem* list = *k.list ? f.find(k.list) : f.find("recordTable");
    ASSERT_TRUE(list);
    EXPECT_TRUE(flick == list || flick->parentItem() == list || list->isAncestorOf(flick));
    // Held at the top, the pill names the first row's time.
    QQmlProperty::write(flick, "contentY", QQmlProperty::read(flick, "originY"));
    auto* thumb = bar->property("bar").value<QQuickItem*>();
    ASSERT_TRUE(thumb);
    const QPointF at = thumb->mapToScene(QPointF(thumb->width() / 2, 4));
    f.press(at);
    f.advance(50ms);
    EXPECT_FALSE(bar->property("label").toString().isEmpty());
    const QString top = bar->property("label").toString();
    EXPECT_FALSE(
        f.screenshot(QStringLiteral("%1-thumb-%2").arg(k.bar).arg(k.size.width())).isEmpty());
    f.release(at);
    f.advance(100ms);
    EXPECT_TRUE(top.startsWith("2023-") || top.startsWith("2025-03-01")) << top.toStdString();
  }
}

// In a right-to-left page each row's label stands at the start (the right) and its value or
// placeholder at the end, never over each other.
TEST_F(MonitoringViews, ExitIpRowsMirrorWithoutOverlapInArabic) {
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  for (const bool rtl : {false, true}) {
    f.setRightToLeft(rtl);
    ASSERT_TRUE(load("ExitIpSheet"));
    for (const char* id : {"ip", "type", "region", "org", "asn"}) {
      QQuickItem* row = f.find(QStringLiteral("exitIpRow_%1").arg(id));
      QQuickItem* label = f.find(QStringLiteral("exitIpLabel_%1").arg(id));
      ASSERT_TRUE(row && label) << id;
      QQuickItem* value = f.findWhere([&](QQuickItem* i) {
        return i->parentItem() == row && i != label && i->isVisible() && i->width() > 0;
      });
      ASSERT_TRUE(value) << id;
      const QRectF l = label->mapRectToItem(row, QRectF(0, 0, label->width(), label->height()));
      const QRectF v = value->mapRectToItem(row, QRectF(0, 0, value->width(), value->height()));
      EXPECT_FALSE(l.intersects(v)) << id << " rtl " << rtl;
      EXPECT_EQ(l.center().x() > v.center().x(), rtl) << id << " rtl " << rtl;
    }
    if (rtl) EXPECT_FALSE(f.screenshot("exit-ip-arabic").isEmpty());
  }
  f.setRightToLeft(false);
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// Closing the sheet tears its rows down without a warning (which would also fill the log page).
TEST_F(MonitoringViews, ClosingTheExitIpSheetLogsNothing) {
  ASSERT_TRUE(load("ExitIpSheetHost"));
  auto shown = f.container().read(home::homeActionsProvider).openExitIpSheet(f.container(), "");
  f.advance(600ms);
  ASSERT_NE(f.find("exitIpRow_ip"), nullptr);
  EXPECT_EQ(f.find("exitIpRows")->property("count").toInt(), 5);
  auto* nav = f.findWhere([](QQuickItem* i) { return qobject_cast<ui::Navigator*>(i); });
  ASSERT_TRUE(nav);
  QMetaObject::invokeMethod(nav, "handleBack");
  f.advance(800ms);
  EXPECT_EQ(f.find("exitIpRow_ip"), nullptr);
  EXPECT_EQ(f.warnings().take().join("\n").toStdString(), "");
  shown.ignore();
}

}  // namespace
}  // namespace tw::test
