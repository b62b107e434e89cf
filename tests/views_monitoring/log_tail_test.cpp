// While the logs page follows the end, its rows are only the tail that fits on screen. Whatever
// happens (bursts, a filter changed before the update, a full log, the user reading older lines
// and coming back), the rows must be exactly the last ones of what the page holds, and all of
// them while the user moves the list or reads older lines.
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "monitoring_fixture.h"
#include "providers/app/list_holders.h"
#include "views/monitoring/log_rows_model.h"
#include "views/monitoring/logs_view_model.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using monitoring::LogRowsModel;

std::vector<std::string> rowKeys(const QAbstractItemModel& model) {
  std::vector<std::string> out;
  for (int i = 0; i < model.rowCount(); ++i)
    out.push_back(model.data(model.index(i, 0), LogRowsModel::keyRole()).toString().toStdString());
  return out;
}

std::vector<std::string> tailChangesOf(LogRowsModel& model, const std::function<void()>& change) {
  std::vector<std::string> out;
  auto a = QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                            [&](const QModelIndex&, int f, int l) {
                              out.push_back("-" + std::to_string(f) + ".." + std::to_string(l));
                            });
  auto b = QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                            [&](const QModelIndex&, int f, int l) {
                              out.push_back("+" + std::to_string(f) + ".." + std::to_string(l));
                            });
  auto c =
      QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { out.push_back("reset"); });
  auto d = QObject::connect(
      &model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& f, const QModelIndex& l) {
        out.push_back("~" + std::to_string(f.row()) + ".." + std::to_string(l.row()));
      });
  change();
  QObject::disconnect(a);
  QObject::disconnect(b);
  QObject::disconnect(c);
  QObject::disconnect(d);
  return out;
}

std::vector<std::uint64_t> seqRange(std::uint64_t from, std::uint64_t to) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t q = from; q <= to; ++q) out.push_back(q);
  return out;
}

// Each step shows a list or sets the tail; the rows are then the list's last `tail` entries.
TEST(LogTail, RowsAreTheEndOfTheShownEntries) {
  struct Step {
    const char* what;
    std::optional<std::vector<std::uint64_t>> shown;
    std::optional<std::size_t> tail;
    std::vector<std::string> changes;
  };
  const Step steps[] = {
      {"a tail of four over six lines", seqRange(1, 6), 4, {"+0..3"}},
      {"one line more: one row goes at the top", seqRange(1, 7), std::nullopt, {"-0..0", "+3..3"}},
      {"a flood: every row is new, rewritten in place (none read: one signal)",
       seqRange(20, 30),
       std::nullopt,
       {"~0..3"}},
      {"the user moves the list: the rest come back above", std::nullopt, 0, {"+0..6"}},
      {"while reading, the log moves on", seqRange(21, 32), std::nullopt, {"-0..0", "+10..11"}},
      {"back at the end: the rows above the tail go", std::nullopt, 4, {"-0..7"}},
      {"a filter narrows the list below the tail",
       std::vector<std::uint64_t>{31},
       std::nullopt,
       {"-0..1", "-1..1"}},
      {"the filter cleared", seqRange(21, 32), std::nullopt, {"+0..1", "+3..3"}},
      {"a tail longer than the list", std::nullopt, 40, {"+0..7"}},
      {"the log cleared", std::vector<std::uint64_t>{}, std::nullopt, {"-0..11"}},
  };
  LogRowsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  std::vector<Log> records;
  records.reserve(64);
  for (std::uint64_t q = 0; q < 64; ++q)
    records.push_back(Log{LogLevel::info, "line " + std::to_string(q), "t"});
  std::vector<std::uint64_t> all;
  for (const Step& s : steps) {
    const auto changes = tailChangesOf(model, [&] {
      if (s.tail) model.setTail(*s.tail);
      if (s.shown) {
        all = *s.shown;
        std::vector<LogRowsModel::Entry> entries;
        for (std::uint64_t q : all) entries.push_back({q, &records[q]});
        model.show(std::move(entries), nullptr);
      }
    });
    EXPECT_EQ(changes, s.changes) << s.what;
    const std::size_t tail = model.tail();
    const std::size_t from = tail > 0 && all.size() > tail ? all.size() - tail : 0;
    std::vector<std::string> want;
    for (std::size_t i = from; i < all.size(); ++i) want.push_back(std::to_string(all[i]));
    EXPECT_EQ(rowKeys(model), want) << s.what;
    EXPECT_EQ(model.count(), static_cast<int>(all.size())) << s.what;
    EXPECT_EQ(model.hidden(), static_cast<int>(from)) << s.what;
    // The indexes of the entries still count them all.
    if (!all.empty()) EXPECT_EQ(model.at(0).text, "line " + std::to_string(all[0])) << s.what;
  }
}

// A tail rewritten in place hands each row its own change: a card a view has read rebinds only
// the texts that differ (the key and its id always), a row no view read announces every role.
TEST(LogTail, ARewrittenTailAnnouncesOnlyTheRolesThatChanged) {
  struct Line {
    std::uint64_t sequence;
    LogLevel level;
    const char* payload;
  };
  const Line before[] = {{1, LogLevel::info, "[TCP] a"},
                         {2, LogLevel::info, "[TCP] b"},
                         {3, LogLevel::info, "[APP] same text"},
                         {4, LogLevel::info, "plain"}};
  const Line after[] = {
      {10, LogLevel::info, "[TCP] c"},
      {11, LogLevel::info, "[TCP] d"},
      {12, LogLevel::info, "[APP] same text"},
      {13, LogLevel::warning, "plain"},
  };
  struct Case {
    const char* what;
    std::vector<int> read;  // the rows a view read before the flood
    std::vector<std::string> changes;
  };
  const Case cases[] = {
      {"no row read: every role of every row, in one signal", {}, {"~0..3 *"}},
      {"rows read: the texts that changed",
       {0, 2, 3},
       {"~0..0 key rowId text", "~1..1 *", "~2..2 key rowId", "~3..3 key rowId level tone"}},
  };
  for (const Case& c : cases) {
    std::vector<Log> records;
    for (const auto& l : before) records.push_back(Log{l.level, l.payload, "t"});
    for (const auto& l : after) records.push_back(Log{l.level, l.payload, "t"});
    auto entriesOf = [&](const Line(&lines)[4], std::size_t offset) {
      std::vector<LogRowsModel::Entry> out;
      for (std::size_t i = 0; i < 4; ++i) out.push_back({lines[i].sequence, &records[offset + i]});
      return out;
    };
    LogRowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTail(4);
    model.show(entriesOf(before, 0), nullptr);
    for (int row : c.read) model.data(model.index(row), LogRowsModel::fieldRole(0));
    const auto names = model.roleNames();
    std::vector<std::string> changes;
    auto watch = QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& f, const QModelIndex& l, const QList<int>& roles) {
          std::string text = "~" + std::to_string(f.row()) + ".." + std::to_string(l.row());
          if (roles.isEmpty()) text += " *";
          for (int r : roles) text += " " + names.value(r).toStdString();
          changes.push_back(text);
        });
    model.show(entriesOf(after, 4), nullptr);
    QObject::disconnect(watch);
    EXPECT_EQ(changes, c.changes) << c.what;
    EXPECT_EQ(model.data(model.index(3), LogRowsModel::fieldRole(1)).toString(), "warning")
        << c.what;
    EXPECT_EQ(model.data(model.index(0), LogRowsModel::fieldRole(5)).toString(), "c") << c.what;
  }
}

// A flood that rewrites more cards than one turn rebinds: the cards nearest the end rebind at
// once, those above on the next turns, nearest first, each row's data already the new entry's;
// a change of the rows tells what still waits first, while the rows are where it says.
TEST(LogTail, ARewriteRebindsTheCardsNearestTheEndFirstAndTheRestOnLaterTurns) {
  constexpr std::size_t kRows = LogRowsModel::kRebindsPerTurn * 2 + 1;
  std::vector<Log> records;
  for (std::size_t i = 0; i < kRows * 3; ++i)
    records.push_back(Log{LogLevel::info, "line " + std::to_string(i), "t"});
  auto entries = [&](std::size_t round) {
    std::vector<LogRowsModel::Entry> out;
    for (std::size_t i = 0; i < kRows; ++i)
      out.push_back({round * kRows + i + 1, &records[round * kRows + i]});
    return out;
  };
  auto rows = [](std::size_t from, std::size_t to) {
    std::vector<std::string> out;
    for (std::size_t r = to + 1; r-- > from;)
      out.push_back("~" + std::to_string(r) + ".." + std::to_string(r));
    return out;
  };
  struct Case {
    const char* what;
    bool showAgain;  // the next update comes before the waiting cards were told
  };
  for (const Case c : {Case{"left to the turns", false}, Case{"a show comes first", true}}) {
    LogRowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTail(kRows);
    model.show(entries(0), nullptr);
    for (int r = 0; r < static_cast<int>(kRows); ++r)
      model.data(model.index(r), LogRowsModel::fieldRole(0));
    const std::size_t now = LogRowsModel::kRebindsPerTurn;
    auto first = tailChangesOf(model, [&] { model.show(entries(1), nullptr); });
    std::sort(first.begin(), first.end());
    std::vector<std::string> nearEnd = rows(kRows - now, kRows - 1);
    std::sort(nearEnd.begin(), nearEnd.end());
    EXPECT_EQ(first, nearEnd) << c.what;
    EXPECT_EQ(model.pendingRebinds(), kRows - now) << c.what;
    // The model answers with the new entries before the cards are told.
    EXPECT_EQ(model.at(0).text, "line " + std::to_string(kRows)) << c.what;
    std::vector<std::string> later;
    if (c.showAgain) {
      later = tailChangesOf(model, [&] { model.show(entries(1), nullptr); });
      EXPECT_EQ(later, rows(0, kRows - now - 1)) << c.what;
    } else {
      // One turn tells one share, the nearest first.
      later = tailChangesOf(model, [] { QCoreApplication::processEvents(); });
      EXPECT_EQ(later, rows(kRows - 2 * now, kRows - now - 1)) << c.what;
      for (int turn = 0; turn < 5 && model.pendingRebinds() > 0; ++turn) {
        const auto more = tailChangesOf(model, [] { QCoreApplication::processEvents(); });
        later.insert(later.end(), more.begin(), more.end());
      }
      EXPECT_EQ(later, rows(0, kRows - now - 1)) << c.what;
    }
    EXPECT_EQ(model.pendingRebinds(), 0u) << c.what;
  }
}

// The page with a list on screen against one without a list (which never cuts a tail), through
// the same updates and moves: the first shows exactly the last rows of the second.
TEST_F(MonitoringTest, AFollowedLogShowsTheTailOfWhatItHolds) {
  monitoring::LogsViewModel shown(container.get(), nullptr);
  monitoring::LogsViewModel whole(container.get(), nullptr);
  scheduler.runUntilIdle();  // the secrets' mask is loaded
  shown.setViewportHeight(560);
  const std::size_t tail =
      static_cast<std::size_t>(560 / monitoring::kLogCardLeast) + monitoring::kTailMargin;
  auto& logs = container->notifier(logsProvider);
  int next = 0;
  auto burst = [&](int n) {
    std::vector<Log> lines;
    for (int i = 0; i < n; ++i, ++next)
      lines.push_back(
          Log{next % 3 ? LogLevel::info : LogLevel::warning, "line " + std::to_string(next), "t"});
    logs.addAll(std::move(lines));
  };
  auto both = [&](auto&& act) {
    act(shown);
    act(whole);
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool tailed;  // whether the rows are a tail
  };
  const std::vector<Step> steps = {
      {"a first burst", [&] { burst(200); }, true},
      {"a filter changed before the burst's update",
       [&] {
         burst(100);
         both([](auto& vm) { vm.setKeywords({"warning"}); });
       },
       true},
      {"the filter cleared", [&] { both([](auto& vm) { vm.setKeywords({}); }); }, true},
      {"the log fills up and drops its head", [&] { burst(static_cast<int>(kLogsCapacity)); },
       true},
      {"the user starts to move the list", [&] { both([](auto& vm) { vm.beginBrowsing(); }); },
       false},
      {"a burst while the user moves", [&] { burst(300); }, false},
      {"the move ends away from the end", [&] { both([](auto& vm) { vm.endBrowsing(false); }); },
       false},
      {"reading older lines past the log's capacity", [&] { burst(3000); }, false},
      {"a search while reading", [&] { both([](auto& vm) { vm.search("line 7"); }); }, false},
      {"a move back to the end follows again",
       [&] {
         both([](auto& vm) {
           vm.beginBrowsing();
           vm.endBrowsing(true);
         });
       },
       true},
      {"the search cleared while following", [&] { both([](auto& vm) { vm.search(""); }); }, true},
      {"a burst after coming back", [&] { burst(500); }, true},
      {"a move that ends at the end",
       [&] {
         both([](auto& vm) {
           vm.beginBrowsing();
           vm.endBrowsing(true);
         });
       },
       true},
  };
  QAbstractItemModelTester tester(shown.rows(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  for (const Step& s : steps) {
    s.act();
    scheduler.advance(300ms);
    ASSERT_EQ(shown.count(), whole.count()) << s.what;
    EXPECT_EQ(shown.following(), whole.following()) << s.what;
    const std::vector<std::string> all = rowKeys(*whole.rows());
    ASSERT_EQ(all.size(), static_cast<std::size_t>(whole.count())) << s.what;
    const std::size_t from = s.tailed && all.size() > tail ? all.size() - tail : 0;
    EXPECT_EQ(rowKeys(*shown.rows()), std::vector<std::string>(all.begin() + from, all.end()))
        << s.what;
    EXPECT_EQ(shown.hiddenExtent(), from * monitoring::kLogCardEstimate) << s.what;
    EXPECT_EQ(shown.timeAt(0), whole.timeAt(0)) << s.what;
  }
}

}  // namespace
}  // namespace tw::test
