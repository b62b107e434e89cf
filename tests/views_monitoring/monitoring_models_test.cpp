// The monitoring pages' view models on virtual time against a scripted core: polling while
// visible, ranking, closing, chips; one throttled update for a burst; the DNS cache messages; the
// log export.
#include <QCoreApplication>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "monitoring_fixture.h"
#include "platform/async/log_sink.h"
#include "providers/app/list_holders.h"
#include "views/monitoring/connections_view_model.h"
#include "views/monitoring/dns_queries_view_model.h"
#include "views/monitoring/dns_rows.h"
#include "views/monitoring/exit_ip_sheet_model.h"
#include "views/monitoring/logs_view_model.h"
#include "ui/kit/lazy_record_model.h"
#include "views/monitoring/requests_view_model.h"
#include "views/monitoring/scroll_label.h"
#include "base/display_format.h"
#include "providers/config/settings_providers.h"
#include "support/recording_view_host.h"
#include "ui/motion/manual_frame_clock.h"
#include "ui/navigation/route_motion_hold.h"
#include "ui/navigation/route_stack.h"
#include "ui/table/table_column_model.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using monitoring::ConnectionsViewModel;

std::vector<std::string> keys(const QAbstractItemModel& model) {
  std::vector<std::string> out;
  for (int i = 0; i < model.rowCount(); ++i)
    out.push_back(model.data(model.index(i, 0), Qt::UserRole).toString().toStdString());
  return out;
}

// The monitoring rows hold their records and build a row's texts when a view reads it: an update
// of many records builds none of them, a row that stays with the same record and context is
// neither rebuilt nor announced, a new context announces the rows with every role, and the rows
// that stay let go of the snapshot they came from.
TEST(RecordRowModel, BuildsRowsWhenReadAndAnnouncesOnlyWhatChanged) {
  using Model = monitoring::TrackerRowModel;
  int built = 0;
  std::string prefix;  // what the context changes in the texts
  auto build = [&built, &prefix](const Model::Entry& e) {
    ++built;
    monitoring::TrackerRow row;
    row.id = e.key;
    row.title = prefix + e.source->metadata.host;
    row.striped = e.striped;
    return row;
  };
  auto snapshot = [](const std::vector<std::string>& ids, const std::string& hostOfB) {
    auto out = std::make_shared<std::vector<TrackerInfo>>();
    for (const auto& id : ids) {
      TrackerInfo t = connection(id, 10);
      t.metadata.host = id == "b" ? hostOfB : id + ".test";
      out->push_back(std::move(t));
    }
    return std::shared_ptr<const std::vector<TrackerInfo>>(std::move(out));
  };
  auto entries = [](const std::shared_ptr<const std::vector<TrackerInfo>>& list) {
    std::vector<Model::Entry> out;
    for (const auto& t : *list) out.push_back({t.id, {list, &t}, false});
    return out;
  };
  Model m;
  QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
  auto first = snapshot({"a", "b", "c"}, "b.test");
  m.set(entries(first), build, 1);
  EXPECT_EQ(m.count(), 3);
  EXPECT_EQ(built, 0) << "nothing is built before a view reads it";
  const int title = Model::fieldRole(1);
  EXPECT_EQ(m.data(m.index(1), title).toString(), "b.test");
  EXPECT_EQ(m.data(m.index(1), Model::keyRole()).toString(), "b");
  EXPECT_EQ(built, 1);
  m.data(m.index(1), title);
  EXPECT_EQ(built, 1) << "a read row keeps its texts";

  struct Step {
    const char* what;
    std::vector<std::string> ids;
    std::string hostOfB;
    std::size_t context;
    std::string prefix;
    int announcedRows;  // rows named by dataChanged; only b is ever read
  };
  const std::vector<Step> steps = {
      {"same records, same context", {"a", "b", "c"}, "b.test", 1, "", 0},
      {"one record changed", {"a", "b", "c"}, "b2.test", 1, "", 1},
      {"a row gone, the rest the same", {"a", "b"}, "b2.test", 1, "", 0},
      {"a new context", {"a", "b"}, "b2.test", 2, "now ", 1},
      {"a new context, the same texts", {"a", "b"}, "b2.test", 3, "now ", 0},
  };
  std::weak_ptr<const std::vector<TrackerInfo>> old = first;
  first.reset();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    changed.clear();
    prefix = s.prefix;
    m.set(entries(snapshot(s.ids, s.hostOfB)), build, s.context);
    int rows = 0;
    for (const auto& args : changed) {
      rows += args.at(1).toModelIndex().row() - args.at(0).toModelIndex().row() + 1;
      EXPECT_TRUE(args.at(2).value<QList<int>>().contains(title)) << "announced with its roles";
    }
    EXPECT_EQ(rows, s.announcedRows);
    EXPECT_EQ(m.at(1).title, s.prefix + s.hostOfB);
  }
  EXPECT_TRUE(old.expired()) << "rows that stay point into the newest snapshot";
}

TEST_F(MonitoringTest, ConnectionsPollOnlyWhileReallyVisible) {
  core->connections = {connection("a", 10)};
  ConnectionsViewModel vm(container.get(), nullptr);
  scheduler.advance(3s);
  EXPECT_EQ(core->reads, 0);  // not shown yet
  vm.setShown(true);
  scheduler.runUntilIdle();
  EXPECT_EQ(core->reads, 1);  // the first poll runs at once
  EXPECT_TRUE(vm.loaded());
  scheduler.advance(1s);
  EXPECT_EQ(core->reads, 2);
  vm.setAppResumed(false);
  scheduler.advance(5s);
  EXPECT_EQ(core->reads, 2);
  vm.setAppResumed(true);
  scheduler.runUntilIdle();
  EXPECT_EQ(core->reads, 3);  // back in the foreground: at once
  vm.setPageActive(false);
  scheduler.advance(5s);
  EXPECT_EQ(core->reads, 3);
}

TEST_F(MonitoringTest, AFailedFirstReadStillEndsTheBlankState) {
  core->failReads = true;
  ConnectionsViewModel vm(container.get(), nullptr);
  vm.setShown(true);
  scheduler.runUntilIdle();
  EXPECT_TRUE(vm.loaded());
  EXPECT_EQ(vm.count(), 0);
  scheduler.advance(1s);
  EXPECT_EQ(core->reads, 2);  // polling goes on
}

TEST_F(MonitoringTest, ConnectionsAreRankedFilteredAndClosed) {
  core->connections = {connection("slow", 0, "curl", {"HK", "Proxy"}),
                       connection("fast", 0, "wget")};
  ConnectionsViewModel vm(container.get(), nullptr);
  vm.setShown(true);
  scheduler.runUntilIdle();
  core->connections[0].download = 100;
  core->connections[1].download = 100'000;
  scheduler.advance(1s);
  EXPECT_EQ(keys(*vm.rows()), (std::vector<std::string>{"fast", "slow"}));

  // Chips: process or any proxy of the chain; removing them needs no new read.
  const int reads = core->reads;
  vm.addKeyword("HK");
  EXPECT_EQ(keys(*vm.rows()), (std::vector<std::string>{"slow"}));
  vm.addKeyword("HK");
  EXPECT_EQ(vm.keywords().size(), 1);
  vm.setKeywords({});
  EXPECT_EQ(vm.count(), 2);
  vm.search("WGET");
  EXPECT_EQ(keys(*vm.rows()), (std::vector<std::string>{"fast"}));
  vm.search("");
  EXPECT_EQ(core->reads, reads);

  // Closing one refreshes at once, without waiting for the next poll.
  vm.closeConnection("fast");
  scheduler.runUntilIdle();
  EXPECT_EQ(core->closed, (std::vector<std::string>{"fast"}));
  EXPECT_EQ(core->reads, reads + 1);
  EXPECT_EQ(keys(*vm.rows()), (std::vector<std::string>{"slow"}));
  vm.closeAll();
  scheduler.runUntilIdle();
  EXPECT_EQ(core->closeAlls, 1);
  EXPECT_EQ(vm.count(), 0);
}

// A refused close reaches the handler of uncaught errors and no message; a single close that
// failed runs no refresh (the next poll shows the truth), close-all refreshes without waiting.
TEST_F(MonitoringTest, AFailedCloseShowsNothingAndASingleOneRunsNoRefresh) {
  std::vector<std::string> uncaught;
  async::setUnhandledErrorReporter(
      [&](std::exception_ptr e) { uncaught.push_back(async::describeError(e)); });
  struct Case {
    bool all;
    int refreshes;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    core->connections = {connection("a", 5)};
    core->failClose = true;
    uncaught.clear();
    ConnectionsViewModel vm(container.get(), nullptr);
    vm.setShown(true);
    scheduler.runUntilIdle();
    const int reads = core->reads;
    c.all ? vm.closeAll() : vm.closeConnection("a");
    scheduler.runUntilIdle();
    EXPECT_EQ(core->reads, reads + c.refreshes) << c.all;
    EXPECT_TRUE(messenger.errors.empty()) << c.all;
    EXPECT_TRUE(messenger.notices.empty()) << c.all;
    EXPECT_TRUE(messenger.alerts.empty()) << c.all;
    EXPECT_EQ(uncaught, (std::vector<std::string>{"refused"})) << c.all;
    EXPECT_EQ(vm.error(), "") << c.all;
  }
  async::setUnhandledErrorReporter(nullptr);
}

TEST_F(MonitoringTest, ConnectionTableColumnsSortAndDetails) {
  core->connections = {connection("a", 5), connection("b", 50), connection("c", 20)};
  ConnectionsViewModel vm(container.get(), nullptr);
  vm.setWidth(700);
  EXPECT_FALSE(vm.table());
  vm.setWidth(816);  // 800 for the columns
  EXPECT_TRUE(vm.table());
  EXPECT_EQ(vm.columns()->count(), 7);
  vm.setShown(true);
  scheduler.runUntilIdle();
  vm.sortBy("traffic");  // descending first
  EXPECT_EQ(keys(*vm.rows()), (std::vector<std::string>{"b", "c", "a"}));
  vm.sortBy("traffic");
  EXPECT_EQ(keys(*vm.rows()), (std::vector<std::string>{"a", "c", "b"}));
  vm.sortBy("traffic");
  EXPECT_TRUE(vm.sortColumn().isEmpty());
  vm.sortBy("action");  // not sortable
  EXPECT_TRUE(vm.sortColumn().isEmpty());

  std::unique_ptr<QObject> detail(vm.detail("b"));
  auto* rows = qobject_cast<QAbstractItemModel*>(detail.get());
  ASSERT_NE(rows, nullptr);
  bool chain = false;
  for (int i = 0; i < rows->rowCount(); ++i) {
    const auto label = rows->data(rows->index(i, 0), Qt::UserRole + 3).toString();
    const auto value = rows->data(rows->index(i, 0), Qt::UserRole + 4).toString();
    EXPECT_TRUE(!value.isEmpty() || label == "Proxy chain") << label.toStdString();
    chain = chain || label == "Proxy chain";
  }
  EXPECT_TRUE(chain);
  EXPECT_EQ(vm.detail("gone"), nullptr);
  vm.copy("b.test");
  scheduler.runUntilIdle();
  EXPECT_EQ(clipboard, "b.test");
  EXPECT_EQ(messenger.notices.back(), "Copied successfully");
}

// Each column of a table reads its own text role, so a cell hears only of its own text: at every
// width the columns fit the rows' slots, and the role a column names holds that column's text.
TEST_F(MonitoringTest, EachTableColumnShowsItsOwnTextRole) {
  core->connections = {connection("a", 5)};
  ConnectionsViewModel vm(container.get(), nullptr);
  vm.setShown(true);
  for (const double width : {816.0, 1000.0, 1400.0, 2400.0}) {
    SCOPED_TRACE(width);
    vm.setWidth(width);
    scheduler.runUntilIdle();
    ui::TableColumnModel& columns = *vm.columns();
    ASSERT_GT(columns.count(), 0);
    EXPECT_LE(columns.count(), monitoring::kCellSlots);
    QAbstractItemModel& rows = *vm.rows();
    const auto names = rows.roleNames();
    for (int c = 0; c < columns.count(); ++c) {
      const int role = names.key(columns.roleAt(c), -1);
      ASSERT_GE(role, 0) << columns.roleAt(c).toStdString();
      const std::string id = columns.columns()[static_cast<size_t>(c)].key;
      if (id == "duration" || id == "action") continue;  // the clock's; no text
      EXPECT_EQ(rows.data(rows.index(0, 0), role).toString().toStdString(),
                monitoring::trackerCellOf(id, vm.ranked()[0], 0).text)
          << id;
    }
  }
  for (const bool wide : {false, true})
    EXPECT_LE(monitoring::dnsQueryColumns(wide).size(), size_t{monitoring::kCellSlots});
}

// A row's details are asked of the page's host by id, with the row's key, its rows (owned by the
// request), the title and the view model; only a live connection's offer to close it; a row that
// went asks for nothing.
TEST_F(MonitoringTest, ARowsDetailsOpenByIdWithItsKey) {
  core->connections = {connection("a", 5), connection("b", 50)};
  ConnectionsViewModel connections(container.get(), nullptr);
  connections.setShown(true);
  monitoring::RequestsViewModel requests(container.get(), nullptr);
  monitoring::DnsQueriesViewModel dns(container.get(), nullptr);
  container->notifier(requestsProvider).addRequest(connection("r", 1));
  DnsQuery q;
  q.domain = "a.test";
  q.type = "A";
  container->notifier(dnsQueriesProvider).addDnsQuery(q);
  scheduler.advance(400ms);
  struct Case {
    const char* what;
    monitoring::RecordTableViewModel* vm;
    QString title;
    bool closes;
  };
  const std::vector<Case> cases = {
      {"a connection", &connections, "Connection details", true},
      {"a request", &requests, "Request details", false},
      {"a DNS query", &dns, "DNS details", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingViewHost host(*container, {views::PageId::RecordDetail});
    ASSERT_GT(c.vm->rows()->rowCount(), 0);
    const QString key = c.vm->keyAt(c.vm->rows()->rowCount() - 1);
    c.vm->openDetail("gone");
    EXPECT_TRUE(host.shown.empty());
    c.vm->openDetail(key);
    ASSERT_EQ(host.pages(), std::vector<views::PageId>{views::PageId::RecordDetail});
    const views::ViewArgs& a = host.shown.front().args;
    EXPECT_EQ(a.key, key);
    EXPECT_EQ(a.title, c.title);
    EXPECT_EQ(a.model, c.vm);
    // Only a live connection's sheet offers to close it: its model is the connections page.
    EXPECT_EQ(qobject_cast<ConnectionsViewModel*>(a.model.data()) != nullptr, c.closes);
    auto* rows = qobject_cast<QAbstractItemModel*>(a.subject);
    ASSERT_NE(rows, nullptr);
    EXPECT_GT(rows->rowCount(), 0);
  }
}

// The table's header taps reach the rows through the column model DataTable shows; the sort
// outlives a page too narrow for a table, and dragged widths come back in a new page.
TEST_F(MonitoringTest, HeaderTapsSortTheRowsAndTheSortOutlivesACompactPage) {
  core->connections = {connection("a", 5), connection("b", 50), connection("c", 20)};
  ConnectionsViewModel vm(container.get(), nullptr);
  vm.setWidth(816);
  vm.setShown(true);
  scheduler.runUntilIdle();
  ui::TableColumnModel& columns = *vm.columns();
  const int traffic = columns.indexOf("traffic");
  ASSERT_GE(traffic, 0);
  EXPECT_EQ(vm.actionColumn(), columns.count() - 1);
  struct Step {
    double width;
    int taps;
    std::vector<std::string> order;
    const char* arrowKey;  // the column model's sort column
  };
  const Step steps[] = {
      {816, 2, {"a", "c", "b"}, "traffic"},  // descending first, then ascending
      {700, 0, {"b", "c", "a"}, ""},         // cards: the ranking's own order, no columns
      {816, 0, {"a", "c", "b"}, "traffic"},  // back to a table: the sort is still there
      {816, 1, {"b", "c", "a"}, ""},
  };
  for (const auto& s : steps) {
    vm.setWidth(s.width);
    for (int i = 0; i < s.taps; ++i) columns.sortBy(traffic);
    EXPECT_EQ(keys(*vm.rows()), s.order) << s.width;
    EXPECT_EQ(columns.sortKey().toStdString(), s.arrowKey) << s.width;
  }
  EXPECT_EQ(vm.keyAt(0), "b");
  EXPECT_EQ(vm.keyAt(3), "");

  columns.setAvailableWidth(800);
  const double before = columns.widthAt(0);
  columns.resizeColumn(0, 30);
  vm.saveWidths();
  EXPECT_NE(container->read(appSettingProvider).tableColumnWidths.find("connections"), nullptr);
  ConnectionsViewModel again(container.get(), nullptr);
  again.setWidth(816);
  again.columns()->setAvailableWidth(800);
  EXPECT_DOUBLE_EQ(again.columns()->widthAt(0), before + 30);
  again.columns()->resetWidths();
  again.saveWidths();
  EXPECT_EQ(container->read(appSettingProvider).tableColumnWidths.find("connections"), nullptr);
}

TEST_F(MonitoringTest, ABurstOfRequestsIsOneUpdateShowingAll) {
  monitoring::RequestsViewModel vm(container.get(), nullptr);
  EXPECT_EQ(vm.count(), 0);
  for (int i = 0; i < 10; ++i) {
    container->notifier(requestsProvider).addRequest(connection("r" + std::to_string(i), i));
    scheduler.advance(10ms);
  }
  EXPECT_EQ(vm.count(), 0);
  EXPECT_TRUE(vm.updatePending());
  scheduler.advance(200ms);  // 300 ms after the first
  EXPECT_EQ(vm.count(), 10);
  EXPECT_FALSE(vm.updatePending());
}

// A page whose route is still sliding in: its list updates wait, only the newest is kept, and it
// runs (reading the list as it then is) once the route has settled.
struct MovingRoute {
  ui::ManualFrameClock clock;
  ui::RouteStack stack{clock};
  ui::Route* root = stack.add(new ui::Route(ui::RouteKind::page, stack));
  ui::Route* page = stack.pushPage(true, {});
  ui::RouteMotionHold hold;
  MovingRoute() {
    frames(32);
    hold.attach(page);
  }
  void frames(int ms) {
    for (int t = 0; t < ms; t += 16) clock.advance(std::chrono::milliseconds(16));
  }
};

template <class VM, class Add>
void expectHeldWhileTheRouteMoves(state::Container& c, async::VirtualScheduler& scheduler, Add add,
                                  const char* name) {
  VM vm(&c, nullptr);
  scheduler.runUntilIdle();
  const int before = vm.count();
  MovingRoute route;
  ASSERT_TRUE(route.hold.isMoving()) << name;
  vm.setRouteHold(&route.hold);
  add(0);
  scheduler.advance(300ms);
  EXPECT_EQ(vm.count(), before) << name;  // held
  add(1);
  scheduler.advance(300ms);
  EXPECT_EQ(vm.count(), before) << name;
  route.frames(1000);
  EXPECT_FALSE(route.hold.isMoving()) << name;
  EXPECT_EQ(vm.count(), before + 2) << name;  // the newest update, with both entries
  add(2);
  scheduler.advance(300ms);
  EXPECT_EQ(vm.count(), before + 3) << name;  // settled: at once again
}

TEST_F(MonitoringTest, ListUpdatesWaitWhileThePageRouteMoves) {
  expectHeldWhileTheRouteMoves<monitoring::RequestsViewModel>(
      *container, scheduler,
      [&](int i) {
        container->notifier(requestsProvider).addRequest(connection("h" + std::to_string(i), i));
      },
      "requests");
  expectHeldWhileTheRouteMoves<monitoring::DnsQueriesViewModel>(
      *container, scheduler,
      [&](int i) {
        DnsQuery q;
        q.domain = "held" + std::to_string(i) + ".test";
        container->notifier(dnsQueriesProvider).addDnsQuery(q);
      },
      "dns");
  expectHeldWhileTheRouteMoves<monitoring::LogsViewModel>(
      *container, scheduler,
      [&](int i) {
        container->notifier(logsProvider)
            .add(Log{LogLevel::info, "held " + std::to_string(i), "t"});
      },
      "logs");
}

// The first answer shows at once even while the route slides in; later ones wait, and only the
// last of them is applied once the route has settled.
TEST_F(MonitoringTest, ConnectionAnswersAfterTheFirstWaitWhileTheRouteMoves) {
  core->connections = {connection("a", 5)};
  MovingRoute route;
  ConnectionsViewModel vm(container.get(), nullptr);
  vm.setRouteHold(&route.hold);
  vm.setShown(true);
  scheduler.runUntilIdle();
  ASSERT_TRUE(route.hold.isMoving());
  EXPECT_EQ(keys(*vm.rows()), (std::vector<std::string>{"a"}));
  core->connections.push_back(connection("b", 5));
  scheduler.advance(1s);
  core->connections.push_back(connection("c", 5));
  scheduler.advance(1s);
  EXPECT_EQ(core->reads, 3);
  EXPECT_EQ(vm.count(), 1);  // held
  route.frames(1000);
  EXPECT_EQ(vm.count(), 3);  // the last answer
  core->connections.pop_back();
  scheduler.advance(1s);
  EXPECT_EQ(vm.count(), 2);  // settled: at once
}

// The floating scrollbar's thumb names the time of the shown row nearest to fraction × (n − 1).
TEST_F(MonitoringTest, TheScrollbarThumbNamesTheTimeOfItsRow) {
  struct Case {
    double fraction;
    int row;
  };
  for (const Case c : {Case{0, 0}, Case{0.12, 0}, Case{0.13, 1}, Case{0.5, 2}, Case{0.99, 4},
                       Case{1, 4}, Case{1.5, 4}, Case{-1, 0}})
    EXPECT_EQ(monitoring::scrollLabelRow(c.fraction, 5), c.row) << c.fraction;
  EXPECT_EQ(monitoring::scrollLabelRow(0.5, 0), -1);
  EXPECT_EQ(monitoring::scrollLabelRow(0.7, 1), 0);

  monitoring::LogsViewModel logs(container.get(), nullptr);
  monitoring::RequestsViewModel requests(container.get(), nullptr);
  monitoring::DnsQueriesViewModel dns(container.get(), nullptr);
  scheduler.runUntilIdle();
  EXPECT_EQ(logs.timeAt(0.5), "");
  EXPECT_EQ(requests.timeAt(0.5), "");
  for (int i = 0; i < 3; ++i) {
    const std::string stamp = "2025-03-01 10:00:0" + std::to_string(i);
    container->notifier(logsProvider).add(Log{LogLevel::info, "line", stamp});
    auto r = connection("t" + std::to_string(i), i);
    r.start = Timestamp::ofMicros(1'700'000'000'000'000 + i * 60'000'000);
    container->notifier(requestsProvider).addRequest(r);
    DnsQuery q;
    q.domain = "t" + std::to_string(i) + ".test";
    q.time = r.start;
    container->notifier(dnsQueriesProvider).addDnsQuery(q);
  }
  scheduler.advance(300ms);
  EXPECT_EQ(logs.timeAt(0), "2025-03-01 10:00:00");
  EXPECT_EQ(logs.timeAt(0.6), "2025-03-01 10:00:01");
  EXPECT_EQ(logs.timeAt(1), "2025-03-01 10:00:02");
  const auto shown = [](int i) {
    return QString::fromStdString(
        showFull(Timestamp::ofMicros(1'700'000'000'000'000 + i * 60'000'000).value()));
  };
  for (const int i : {0, 1, 2}) {
    EXPECT_EQ(requests.timeAt(i / 2.0), shown(i)) << i;
    EXPECT_EQ(dns.timeAt(i / 2.0), shown(i)) << i;
  }
  // A search names the rows it shows, not the held list's.
  logs.search("nothing like it");
  EXPECT_EQ(logs.timeAt(0.5), "");
}

TEST_F(MonitoringTest, LogsKeepReadRowsAndUpdateOncePerWindow) {
  monitoring::LogsViewModel vm(container.get(), nullptr);
  scheduler.runUntilIdle();  // the secrets' mask is loaded
  const int before = vm.updates();
  std::vector<Log> burst;
  for (int i = 0; i < 1000; ++i) burst.push_back(Log{LogLevel::info, "same line", "t"});
  container->notifier(logsProvider).addAll(burst);
  for (int i = 0; i < 5; ++i) container->notifier(logsProvider).add(Log{LogLevel::info, "x", "t"});
  scheduler.advance(300ms);
  EXPECT_EQ(vm.updates(), before + 1);
  EXPECT_EQ(vm.count(), 1005);  // equal lines are separate entries

  vm.setKeywords({"warning"});
  EXPECT_EQ(vm.count(), 0);
  vm.setKeywords({});
  // Reading older entries: what the bounded log drops stays.
  vm.stopFollowing();
  std::vector<Log> more(kLogsCapacity, Log{LogLevel::warning, "new", "t"});
  container->notifier(logsProvider).addAll(more);
  scheduler.advance(300ms);
  EXPECT_EQ(vm.count(), 1005 + static_cast<int>(kLogsCapacity));
  vm.resumeFollowing();
  EXPECT_EQ(vm.count(), static_cast<int>(kLogsCapacity));
}

// Where a scroll ends decides whether a following list keeps its newest row in sight.
template <class VM>
void expectScrollEndDecidesFollowing(state::Container& c, const char* name) {
  VM vm(&c, nullptr);
  int changes = 0;
  QObject::connect(&vm, &monitoring::RecordTableViewModel::followingChanged, [&] { ++changes; });
  ASSERT_TRUE(vm.following()) << name;
  vm.setFollowing(false);
  EXPECT_FALSE(vm.following()) << name;
  vm.setFollowing(false);
  EXPECT_EQ(changes, 1) << name << ": an equal value says nothing";
  vm.setFollowing(true);
  EXPECT_TRUE(vm.following()) << name;
  EXPECT_EQ(changes, 2) << name;
}

TEST_F(MonitoringTest, WhereAScrollEndsDecidesWhetherTheListFollows) {
  expectScrollEndDecidesFollowing<monitoring::RequestsViewModel>(*container, "requests");
  expectScrollEndDecidesFollowing<monitoring::DnsQueriesViewModel>(*container, "dns");
  ConnectionsViewModel connections(container.get(), nullptr);
  connections.setFollowing(true);
  EXPECT_FALSE(connections.following()) << "connections are ranked by speed, never followed";
}

struct SavingPicker final : SaveFilePicker {
  std::filesystem::path target;
  bool cancel = false;
  bool fail = false;
  async::Future<std::optional<std::filesystem::path>> saveFileWithPath(
      const std::string&, const std::filesystem::path& file) override {
    if (cancel) return async::makeReadyFuture(std::optional<std::filesystem::path>());
    if (fail)
      return async::makeFailedFuture<std::optional<std::filesystem::path>>(
          std::make_exception_ptr(std::filesystem::filesystem_error(
              "cannot save", target, std::make_error_code(std::errc::permission_denied))));
    std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing);
    return async::makeReadyFuture(std::optional<std::filesystem::path>(target));
  }
};

TEST_F(MonitoringTest, ExportSaysSuccessAndACancelSaysNothing) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tw_monitoring_export_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto picker = std::make_shared<SavingPicker>();
  picker->target = dir / "out.log";
  std::vector<state::Override> overrides = buildAppStateOverrides(AppState{});
  overrides.push_back(monitoring::logSavePickerProvider.overrideWithValue(
      std::static_pointer_cast<SaveFilePicker>(picker)));
  state::Container c(std::move(overrides));
  c.notifier(logsProvider).add(Log{LogLevel::error, "boom", "t"});
  monitoring::LogsViewModel vm(&c, nullptr);
  picker->cancel = true;
  vm.exportLogs();
  scheduler.runUntilIdle();
  EXPECT_TRUE(messenger.alerts.empty());
  EXPECT_TRUE(messenger.errors.empty());
  picker->cancel = false;
  vm.exportLogs();
  scheduler.runUntilIdle();
  ASSERT_EQ(messenger.alerts.size(), 1u);
  EXPECT_EQ(messenger.alerts[0], "Tip: Export successful");
  std::ifstream in(picker->target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "Log(logLevel: LogLevel.error, payload: boom, dateTime: t)");

  // A failed save: the error's own message as an error-level message, no alert.
  messenger.alerts.clear();
  picker->fail = true;
  vm.exportLogs();
  scheduler.runUntilIdle();
  EXPECT_TRUE(messenger.alerts.empty());
  ASSERT_EQ(messenger.errors.size(), 1u);
  EXPECT_EQ(messenger.errors[0], vm.error().toStdString());
  EXPECT_FALSE(messenger.errors[0].empty());
  std::filesystem::remove_all(dir);
}

TEST_F(MonitoringTest, ClearingTheDnsCacheSaysHowItWent) {
  monitoring::DnsQueriesViewModel vm(container.get(), nullptr);
  struct Case {
    bool fail;
    bool answer;
    bool ok;
  };
  for (const Case c :
       {Case{false, true, true}, Case{false, false, false}, Case{true, true, false}}) {
    messenger.notices.clear();
    messenger.errors.clear();
    core->failClear = c.fail;
    core->clearAnswer = c.answer;
    vm.clearDnsCache();
    scheduler.runUntilIdle();
    if (c.ok) {
      EXPECT_EQ(messenger.notices, (std::vector<std::string>{"DNS cache cleared"}));
    } else {
      EXPECT_EQ(messenger.errors, (std::vector<std::string>{"Failed to clear DNS cache"}));
    }
  }
}

TEST_F(MonitoringTest, ExitIpRowsForEachState) {
  using monitoring::exitIpRows;
  auto valueOf = [](const std::vector<monitoring::ExitIpRow>& rows, const std::string& id) {
    for (const auto& r : rows)
      if (r.rowId == id) return r;
    return monitoring::ExitIpRow{};
  };
  ProbeEntry<OutboundIp> none;
  auto rows = exitIpRows(none);
  EXPECT_EQ(valueOf(rows, "ip").placeholder, 96);  // nobody probed yet: placeholders
  EXPECT_EQ(valueOf(rows, "org").placeholder, 120);
  none.phase = ProbePhase::failed;
  rows = exitIpRows(none);
  EXPECT_EQ(valueOf(rows, "ip").value, "\u2014");
  EXPECT_EQ(valueOf(rows, "ip").placeholder, 0);

  ProbeEntry<OutboundIp> found;
  found.phase = ProbePhase::fresh;
  found.value = OutboundIp{};
  found.value->exitIp.ip = "203.0.113.9";
  found.value->exitIp.country = "JP";
  found.value->exitIp.ipType = gateway::ExitIpType::datacenter;
  rows = exitIpRows(found);
  EXPECT_EQ(valueOf(rows, "ip").copyText, "203.0.113.9");
  EXPECT_EQ(valueOf(rows, "type").value, "Data center");
  EXPECT_EQ(valueOf(rows, "region").value, "JP");  // no country name: the code alone
  EXPECT_EQ(valueOf(rows, "asn").value, "\u2014");
  EXPECT_EQ(valueOf(rows, "asn").copyText, "");
  found.value->exitIp.countryName = "Japan";
  found.value->exitIp.asn = 2516;
  found.value->direct = true;
  rows = exitIpRows(found);
  EXPECT_EQ(valueOf(rows, "type").value, "Disconnected");  // went out directly
  EXPECT_EQ(valueOf(rows, "region").value, "Japan (JP)");
  EXPECT_EQ(valueOf(rows, "asn").copyText, "AS2516");
}

TEST_F(MonitoringTest, HideIpMasksTheAddressButCopyStillCopiesIt) {
  monitoring::ExitIpSheetModel vm(container.get(), nullptr);
  EXPECT_EQ(vm.shown("203.0.113.9"), "203.0.113.9");
  vm.setHideIp(true);
  scheduler.runUntilIdle();
  EXPECT_TRUE(vm.hideIp());
  EXPECT_EQ(vm.shown("203.0.113.9"), "*****");
  vm.copy("203.0.113.9");
  scheduler.runUntilIdle();
  EXPECT_EQ(clipboard, "203.0.113.9");
}

}  // namespace
}  // namespace tw::test
