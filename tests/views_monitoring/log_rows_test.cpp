// The logs page's rows: entries matched by sequence number (equal lines stay two rows), a change
// announced as runs of removed and inserted rows, a row parsed only when asked for, and the
// client's own secrets masked in what a card shows (and so in what is copied from it).
#include <QAbstractItemModelTester>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "base/app_path.h"
#include "common/held_log_list.h"
#include "monitoring_fixture.h"
#include "providers/app/list_holders.h"
#include "providers/app/log_export.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_secrets.h"
#include "views/monitoring/log_rows_model.h"
#include "views/monitoring/logs_view_model.h"

namespace tw::test {
namespace {

using monitoring::LogRowsModel;

// Each entry's record lives in `records`; a record is its sequence's line unless named.
struct Shown {
  std::shared_ptr<std::vector<Log>> records = std::make_shared<std::vector<Log>>();
  std::vector<LogRowsModel::Entry> entries;
};

Shown shownOf(const std::vector<std::uint64_t>& sequences, const std::string& prefix = "line ") {
  Shown s;
  s.records->reserve(sequences.size());
  for (std::uint64_t q : sequences)
    s.records->push_back(Log{LogLevel::info, prefix + std::to_string(q), "t"});
  for (size_t i = 0; i < sequences.size(); ++i)
    s.entries.push_back({sequences[i], &(*s.records)[i]});
  return s;
}

void show(LogRowsModel& model, Shown s) { model.show(std::move(s.entries), s.records); }

std::vector<std::string> changesOf(LogRowsModel& model, const std::function<void()>& change) {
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
  change();
  QObject::disconnect(a);
  QObject::disconnect(b);
  QObject::disconnect(c);
  return out;
}

std::vector<std::string> texts(const LogRowsModel& model) {
  std::vector<std::string> out;
  for (int i = 0; i < model.count(); ++i) out.push_back(model.at(i).text);
  return out;
}

TEST(LogRows, ChangesArriveAsRunsMatchedBySequence) {
  std::vector<std::uint64_t> many;
  for (std::uint64_t q = 0; q < 200; q += 2) many.push_back(q);
  struct Case {
    const char* name;
    std::vector<std::uint64_t> before, after;
    std::vector<std::string> changes;
  };
  const Case cases[] = {
      {"the log moves on: dropped at the top, appended at the end",
       {1, 2, 3, 4},
       {3, 4, 5, 6, 7},
       {"-0..1", "+2..4"}},
      {"a flood: every line is new", {1, 2, 3}, {10, 11, 12}, {"-0..2", "+0..2"}},
      {"a filter narrows the list", {1, 2, 3, 4, 5, 6}, {2, 3, 6}, {"-0..0", "-2..3"}},
      {"a filter widens it", {2, 6}, {1, 2, 3, 6}, {"+0..0", "+2..2"}},
      {"nothing new", {1, 2}, {1, 2}, {}},
      {"the first lines", {}, {1, 2}, {"+0..1"}},
      {"only appended", {1, 2}, {1, 2, 3}, {"+2..2"}},
      {"only dropped at the top", {1, 2, 3}, {2, 3}, {"-0..0"}},
      {"a full ring: as many dropped as appended", {1, 2, 3, 4}, {3, 4, 5, 6}, {"-0..1", "+2..3"}},
      {"the log cleared", {1, 2}, {}, {"-0..1"}},
      {"an older line back at the top", {3, 4}, {2, 3, 4}, {"+0..0"}},
      {"a line gone in the middle", {1, 2, 3, 4}, {3, 5}, {"-0..1", "-1..1", "+1..1"}},
      {"many runs at once start afresh",
       many,
       {1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 25,
        27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 51},
       {"reset"}},
  };
  for (const auto& c : cases) {
    LogRowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    show(model, shownOf(c.before));
    EXPECT_EQ(changesOf(model, [&] { show(model, shownOf(c.after)); }), c.changes) << c.name;
    std::vector<std::string> want;
    for (std::uint64_t q : c.after) want.push_back("line " + std::to_string(q));
    EXPECT_EQ(texts(model), want) << c.name;
    for (size_t i = 0; i < c.after.size(); ++i)
      EXPECT_EQ(model.rowOfSequence(c.after[i]), static_cast<int>(i)) << c.name;
  }
}

// While following, each update gives new records for the same lines: the rows kept keep their
// parsed cards, and only the appended rows are parsed when read.
TEST(LogRows, AFollowingUpdateParsesOnlyTheAppendedRows) {
  LogRowsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  show(model, shownOf({1, 2, 3, 4}));
  for (int i = 0; i < model.count(); ++i) model.at(i);
  ASSERT_EQ(model.parsedRows(), 4u);
  show(model, shownOf({3, 4, 5, 6}));
  EXPECT_EQ(model.at(0).text, "line 3");
  EXPECT_EQ(model.at(1).text, "line 4");
  EXPECT_EQ(model.parsedRows(), 4u);
  EXPECT_EQ(model.at(3).text, "line 6");
  EXPECT_EQ(model.parsedRows(), 5u);
}

TEST(LogRows, EqualLinesAreTwoRowsAndARestartedListIsNew) {
  LogRowsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  Shown same = shownOf({0, 1}, "");
  for (Log& l : *same.records) l.payload = "same line";
  show(model, same);
  ASSERT_EQ(model.count(), 2);
  EXPECT_EQ(model.at(0).text, model.at(1).text);
  Shown keptOne = shownOf({1, 2}, "");
  for (Log& l : *keptOne.records) l.payload = "same line";
  EXPECT_EQ(changesOf(model, [&] { show(model, keptOne); }),
            (std::vector<std::string>{"-0..0", "+1..1"}));
  // Sequence 1 again, but another line: the log started over, so the row is a new one and its
  // card does not keep the old text.
  EXPECT_EQ(changesOf(model,
                      [&] {
                        show(model, shownOf({1, 2}, "restarted "));
                      }),
            (std::vector<std::string>{"-0..0", "+0..0", "-1..1", "+1..1"}));
  EXPECT_EQ(texts(model), (std::vector<std::string>{"restarted 1", "restarted 2"}));
}

TEST(LogRows, OnlyTheRowsAViewReadsAreParsed) {
  std::vector<std::uint64_t> sequences;
  for (std::uint64_t q = 0; q < 5000; ++q) sequences.push_back(q);
  LogRowsModel model;
  show(model, shownOf(sequences, "[TCP] 127.0.0.1:1(curl) --> a.test:443 match Match using P "));
  EXPECT_EQ(model.parsedRows(), 0u);
  const int target = LogRowsModel::fieldRole(7);  // target
  EXPECT_EQ(model.data(model.index(4999), target).toString(), "a.test:443");
  EXPECT_EQ(model.data(model.index(4999), LogRowsModel::keyRole()).toString(), "4999");
  model.data(model.index(4999), LogRowsModel::fieldRole(0));
  EXPECT_EQ(model.parsedRows(), 1u);
}

// The page's held log (what it holds is the held lists' shared suite, in tests/common): lines
// copied once, and the room of lines no held list shows any more used again, never the room of
// a list someone still holds.
std::vector<std::string> heldPayloads(const HeldLogList& held) {
  std::vector<std::string> out;
  const auto items = held.items();
  for (size_t i = 0; i < items->size(); ++i) out.push_back((*items)[i].payload);
  return out;
}

Log heldLine(const std::string& payload) { return Log{LogLevel::info, payload, "t"}; }

// Lines taken as they are published are copied once; an update copies none of them again, and
// a taking changes nothing held until the update. Lines the ring dropped before anyone took
// them are never copied.
TEST(HeldLogList, ALineTakenAsItComesIsCopiedOnce) {
  FixedList<Log> runtime(10);
  HeldLogList held(20);
  for (int i = 0; i < 25; ++i) {
    runtime = runtime.append(heldLine("line " + std::to_string(i)));
    held.take(runtime);
  }
  EXPECT_TRUE(heldPayloads(held).empty()) << "taking changed what is held";
  held.update(runtime, true);
  EXPECT_EQ(held.linesCopied(), 25u);
  ASSERT_EQ(heldPayloads(held).size(), 10u);
  EXPECT_EQ(heldPayloads(held).front(), "line 15");
  EXPECT_EQ(held.sequenceAt(0), 15u);
  held.update(runtime, true);
  EXPECT_EQ(held.linesCopied(), 25u);
  // A burst larger than the ring between two takes: only what the ring still has.
  std::vector<Log> burst;
  for (int i = 25; i < 60; ++i) burst.push_back(heldLine("line " + std::to_string(i)));
  runtime = runtime.appendAll(std::move(burst));
  held.take(runtime);
  held.update(runtime, true);
  EXPECT_EQ(held.linesCopied(), 35u);
  EXPECT_EQ(heldPayloads(held).front(), "line 50");
  EXPECT_EQ(heldPayloads(held).back(), "line 59");
}

// A flood whose every update replaces the whole list, tiny blocks so that many are in play:
// a list a view still holds keeps its lines while later updates go on, and once it lets go
// its blocks carry the next lines, so the blocks made stop growing.
TEST(HeldLogList, AFloodUsesTheRoomOfReleasedListsOnly) {
  constexpr size_t kRuntime = 3 * HeldLogList::kBlockLines + 7;
  FixedList<Log> runtime(kRuntime);
  HeldLogList held(2 * kRuntime);
  int next = 0;
  auto flood = [&] {
    std::vector<Log> lines;
    for (size_t i = 0; i < kRuntime + 5; ++i, ++next)
      lines.push_back(heldLine("line " + std::to_string(next) + std::string(next % 50, '.')));
    runtime = runtime.appendAll(std::move(lines));
    held.update(runtime, true);
  };
  flood();
  // What the view shows across the next updates, as a page reading slowly would.
  const auto shown = held.items();
  const std::vector<std::string> shownPayloads = heldPayloads(held);
  std::vector<size_t> made;
  for (int round = 0; round < 8; ++round) {
    flood();
    made.push_back(held.blocksMade());
  }
  std::vector<std::string> still;
  for (size_t i = 0; i < shown->size(); ++i) still.push_back((*shown)[i].payload);
  EXPECT_EQ(still, shownPayloads) << "a held list's lines were written over";
  // A few updates in, every block needed comes from the pool.
  EXPECT_EQ(made[3], made.back()) << "each update made new blocks";
  ASSERT_EQ(heldPayloads(held).size(), kRuntime);
  EXPECT_EQ(heldPayloads(held).back(),
            "line " + std::to_string(next - 1) + std::string((next - 1) % 50, '.'));
  EXPECT_EQ(held.sequenceAt(0), static_cast<std::uint64_t>(next) - kRuntime);
}

// A container whose one profile's file lists `proxies` (the log mask reads them); the file goes
// with it.
struct ProfileWithProxies {
  ProfileWithProxies(const char* label, const std::string& proxies)
      : profile(Profile::normal(label)),
        file(appPath().getProfilePath(std::to_string(profile.id))),
        c(overrides(profile)) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "proxies:\n" << proxies;
  }
  ~ProfileWithProxies() { std::filesystem::remove(file); }
  static std::vector<state::Override> overrides(const Profile& profile) {
    std::vector<state::Override> list = buildAppStateOverrides(AppState{});
    list.push_back(profilesProvider.overrideWithValue(ProfileList{profile}));
    return list;
  }
  Profile profile;
  std::filesystem::path file;
  state::Container c;
};

// A proxy's credentials from any profile, quoted by a line of the log, never show on the page:
// not in a plain line, not in a route's parts, not in the tag.
TEST_F(MonitoringTest, AProxySecretInALogLineShowsMasked) {
  ProfileWithProxies local("Local",
                           "  - {name: HK, type: ss, server: hk.test, port: 8388,"
                           " cipher: aes-128-gcm, password: ss-hunter-77}\n"
                           "  - {name: JP, type: vmess, server: jp.test, port: 443,"
                           " uuid: 0b5e-4c1d-uuid-jp}\n"
                           "  - {name: WG, type: wireguard, server: wg.test, port: 51820,"
                           " private-key: wg-private-key-9}\n");
  state::Container& c = local.c;
  struct Case {
    const char* payload;
    std::string monitoring::LogRow::*field;
    const char* shown;
  };
  const Case cases[] = {
      {"proxy HK: {name: HK, server: hk.test, password: ss-hunter-77} refused",
       &monitoring::LogRow::text, "proxy HK: {name: HK, server: hk.test, password: ***} refused"},
      {"[0b5e-4c1d-uuid-jp] dial JP", &monitoring::LogRow::tag, "***"},
      {"[TCP] dial WG (match Match) 127.0.0.1:1(curl) --> a.test:443 error: key wg-private-key-9 "
       "refused",
       &monitoring::LogRow::routeError, "key *** refused"},
  };
  for (const auto& k : cases) c.notifier(logsProvider).add(Log{LogLevel::error, k.payload, "t"});
  monitoring::LogsViewModel vm(&c, nullptr);
  scheduler.runUntilIdle();
  ASSERT_EQ(vm.count(), 3);
  for (int i = 0; i < 3; ++i) {
    const monitoring::LogRow& row = vm.rowModel().at(i);
    EXPECT_EQ(row.*(cases[i].field), cases[i].shown) << cases[i].payload;
    for (const char* leak : {"ss-hunter-77", "0b5e-4c1d-uuid-jp", "wg-private-key-9"})
      for (const std::string* part : {&row.text, &row.tag, &row.target, &row.routeError,
                                      &row.sourceText, &row.match, &row.policy})
        EXPECT_EQ(part->find(leak), std::string::npos) << cases[i].payload;
  }
}

// The gateway's access and refresh tokens and the device key's seed, as the session reports them,
// never show in a row: by value wherever they stand, inside an escaped value too, and a token of
// the gateway's shape behind an escaped quote by its shape.
TEST_F(MonitoringTest, TheGatewaysTokensAndSeedShowMaskedInTheRows) {
  state::Container c(buildAppStateOverrides(AppState{}));
  const std::vector<std::string> secrets = {"at-0123456789", "rt-9f8e7d6c5b4a",
                                            "c2VlZC1vZi10aGUtZGV2aWNlLWtleQ"};
  c.notifier(gatewaySecretsProvider).setValue(secrets);
  struct Case {
    const char* payload;
    const char* shown;
  };
  const Case cases[] = {
      {"signed in with at-0123456789", "signed in with ***"},
      {"refresh rt-9f8e7d6c5b4a sent", "refresh *** sent"},
      {"device key from c2VlZC1vZi10aGUtZGV2aWNlLWtleQ", "device key from ***"},
      {"state=%7B%22at-0123456789%22%7D", "state=%7B%22***%22%7D"},
      {"state=%7B%22at_0123456789abcdefXY%22%7D", "state=%7B%22at_***%22%7D"},
  };
  for (const auto& k : cases) c.notifier(logsProvider).add(Log{LogLevel::info, k.payload, "t"});
  monitoring::LogsViewModel vm(&c, nullptr);
  scheduler.runUntilIdle();
  ASSERT_EQ(vm.count(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < vm.count(); ++i) {
    const monitoring::LogRow& row = vm.rowModel().at(i);
    EXPECT_EQ(row.text, cases[i].shown);
    for (const std::string& secret : secrets) EXPECT_EQ(row.text.find(secret), std::string::npos);
    EXPECT_EQ(row.text.find("0123456789abcdefXY"), std::string::npos);
  }
}

// The search matches what a card shows: a proxy's password typed into it finds no line (the
// line shows it masked), while the masked shape and the line's other words still find it.
TEST_F(MonitoringTest, TheSearchMatchesTheMaskedLine) {
  ProfileWithProxies search("Search",
                            "  - {name: HK, type: ss, server: hk.test, port: 8388,"
                            " cipher: aes-128-gcm, password: Hunter-Pass-42}\n");
  state::Container& c = search.c;
  c.notifier(logsProvider)
      .add(Log{LogLevel::error, "proxy HK password Hunter-Pass-42 refused", "t"});
  c.notifier(logsProvider).add(Log{LogLevel::info, "dial hk.test ok", "t"});
  monitoring::LogsViewModel vm(&c, nullptr);
  scheduler.runUntilIdle();
  ASSERT_EQ(vm.count(), 2);
  struct Case {
    const char* query;
    int found;
  };
  const Case cases[] = {
      {"Hunter-Pass-42", 0}, {"hunter-pass", 0}, {"Pass-42", 0},  {"***", 1},
      {"password ***", 1},   {"refused", 1},     {"proxy hk", 1}, {"hk.test", 1},
  };
  for (const auto& k : cases) {
    vm.search(QString::fromUtf8(k.query));
    EXPECT_EQ(vm.count(), k.found) << k.query;
    for (int i = 0; i < vm.count(); ++i)
      EXPECT_EQ(vm.rowModel().at(i).text.find("Hunter"), std::string::npos) << k.query;
  }
}

// A profile large enough that its mask takes a while to build, its last proxy's password
// quoted by the log.
constexpr const char* kSlowSecret = "Slow-Secret-91";

struct LargeProfileLogs {
  Profile profile = Profile::normal("Large");
  std::filesystem::path file = appPath().getProfilePath(std::to_string(profile.id));
  std::unique_ptr<state::Container> c;

  explicit LargeProfileLogs(std::vector<state::Override> extra = {}) {
    std::vector<state::Override> overrides = buildAppStateOverrides(AppState{});
    overrides.push_back(profilesProvider.overrideWithValue(ProfileList{profile}));
    for (auto& o : extra) overrides.push_back(std::move(o));
    c = std::make_unique<state::Container>(std::move(overrides));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << "proxies:\n";
    for (int i = 0; i < 20000; ++i)
      out << "  - {name: P" << i << ", type: ss, server: p" << i
          << ".test, port: 8388, cipher: aes-128-gcm, password: "
          << (i == 19999 ? std::string(kSlowSecret) : "pw-" + std::to_string(i)) << "}\n";
    c->notifier(logsProvider)
        .add(Log{LogLevel::error, std::string("proxy P19999 password ") + kSlowSecret + " refused",
                 "t"});
  }
  ~LargeProfileLogs() { std::filesystem::remove(file); }
};

// The page opens while the profiles are parsed off the UI thread and holds its lines until the
// mask is there: at no point does a row show the secret.
TEST_F(MonitoringTest, LinesWaitForTheMaskWhileLargeProfilesLoad) {
  LargeProfileLogs logs;
  monitoring::LogsViewModel vm(logs.c.get(), nullptr);
  const LogRowsModel& rows = vm.rowModel();
  std::vector<std::string> leaks;
  auto check = [&] {
    for (int i = 0; i < rows.count(); ++i)
      if (rows.at(i).text.find(kSlowSecret) != std::string::npos) leaks.push_back(rows.at(i).text);
  };
  auto* model = vm.rows();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, check);
  QObject::connect(model, &QAbstractItemModel::modelReset, check);
  QObject::connect(model, &QAbstractItemModel::dataChanged, check);
  EXPECT_EQ(vm.count(), 0);
  logs.c->notifier(logsProvider).add(Log{LogLevel::info, std::string("dial ") + kSlowSecret, "t"});
  vm.search("dial");
  vm.search("");
  EXPECT_EQ(vm.count(), 0);
  scheduler.runUntilIdle();
  scheduler.advance(std::chrono::milliseconds(300));
  ASSERT_EQ(vm.count(), 2);
  check();
  EXPECT_TRUE(leaks.empty()) << leaks.front();
  EXPECT_EQ(rows.at(0).text, "proxy P19999 password *** refused");
  EXPECT_EQ(rows.at(1).text, "dial ***");
}

struct CopyingPicker final : SaveFilePicker {
  std::filesystem::path target;
  async::Future<std::optional<std::filesystem::path>> saveFileWithPath(
      const std::string&, const std::filesystem::path& file) override {
    std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing);
    return async::makeReadyFuture(std::optional<std::filesystem::path>(target));
  }
};

// An export asked for before anything loaded the mask writes nothing until it is there, and
// then writes the line masked.
TEST_F(MonitoringTest, AnExportWaitsForTheMask) {
  LargeProfileLogs logs;
  CopyingPicker picker;
  picker.target = std::filesystem::temp_directory_path() /
                  ("tw_masked_export_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(picker.target);
  std::optional<bool> chosen;
  exportLogs(*logs.c, picker).then([&](bool ok) { chosen = ok; }).ignore();
  EXPECT_FALSE(std::filesystem::exists(picker.target));
  scheduler.runUntilIdle();
  ASSERT_EQ(chosen, std::optional<bool>(true));
  std::ifstream in(picker.target);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text.find(kSlowSecret), std::string::npos) << text;
  EXPECT_NE(text.find("password *** refused"), std::string::npos) << text;
  std::filesystem::remove(picker.target);
}

}  // namespace
}  // namespace tw::test
