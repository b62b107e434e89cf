// Runtime holders: bounded lists, request traffic totals, providers, view mode, seeds and the log
// export.
#include <gtest/gtest.h>

#include <QDateTime>
#include <fstream>
#include <unistd.h>

#include "platform/async/virtual_scheduler.h"
#include "base/app_path.h"
#include "base/display_format.h"
#include "common/log_tasks.h"
#include "providers/app/app_state_seeds.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/external_providers.h"
#include "base/secret_mask.h"
#include "providers/app/log_export.h"
#include "providers/core_handler.h"
#include "providers/state/proxies/delay_holders.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"

namespace tw {
namespace {

TrackerInfo request(const std::string& id, int64_t up = 0, int64_t down = 0) {
  TrackerInfo t;
  t.id = id;
  t.upload = up;
  t.download = down;
  t.rule = "MATCH";
  t.chains = {"DIRECT"};
  return t;
}

struct RuntimeTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c{buildAppStateOverrides(AppState{})};
};

TEST_F(RuntimeTest, SeedsDifferFromBuildValuesWhereTheyShould) {
  EXPECT_EQ(c.read(coreStatusProvider), CoreStatus::connecting);
  EXPECT_FALSE(c.read(initProvider));
  EXPECT_EQ(c.read(requestsProvider).capacity(), kRequestsCapacity);
  EXPECT_EQ(c.read(logsProvider).capacity(), kLogsCapacity);
  EXPECT_EQ(c.read(trafficsProvider).capacity(), kTrafficsCapacity);
  state::Container unseeded;
  EXPECT_EQ(unseeded.read(coreStatusProvider), CoreStatus::disconnected);
  EXPECT_EQ(unseeded.read(dnsQueriesProvider).capacity(), kDnsQueriesCapacity);
}

TEST(RuntimeSeeds, TwentyOverridesInTheirFixedOrder) {
  std::vector<std::string> names;
  for (const auto& o : buildAppStateOverrides(AppState{})) names.push_back(o.provider->name());
  const std::vector<std::string> expected = {"initProvider",
                                             "currentPageLabelProvider",
                                             "packagesProvider",
                                             "sortNumProvider",
                                             "viewSizeProvider",
                                             "sideWidthProvider",
                                             "delayDataSourceProvider",
                                             "groupsProvider",
                                             "systemBrightnessProvider",
                                             "runTimeProvider",
                                             "providersProvider",
                                             "localIpProvider",
                                             "requestsProvider",
                                             "versionProvider",
                                             "logsProvider",
                                             "trafficsProvider",
                                             "totalTrafficProvider",
                                             "authorizedTunEnableProvider",
                                             "systemUiOverlayStyleStateProvider",
                                             "coreStatusProvider"};
  EXPECT_EQ(names, expected);
}

TEST_F(RuntimeTest, FullListDropsTheOldestAndEveryAppendPublishes) {
  auto& requests = c.notifier(requestsProvider);
  for (size_t i = 0; i < kRequestsCapacity; ++i) requests.addRequest(request(std::to_string(i)));
  const auto before = c.read(requestsProvider);
  int published = 0;
  auto sub = c.listen(requestsProvider, [&](auto*, auto&) { ++published; });
  requests.addRequest(request("new"));
  const auto& after = c.read(requestsProvider);
  EXPECT_EQ(published, 1);
  EXPECT_FALSE(before == after);
  ASSERT_EQ(after.size(), kRequestsCapacity);
  EXPECT_EQ(after[0].id, "1");
  EXPECT_EQ(after.back().id, "new");
}

TEST_F(RuntimeTest, UpdateTrafficTouchesOnlyTheMatchingNewestEntries) {
  auto& requests = c.notifier(requestsProvider);
  requests.addRequest(request("a", 1, 1));
  requests.addRequest(request("b", 2, 2));
  requests.addRequest(request("c", 3, 3));
  requests.addRequest(request("a", 4, 4));  // a second "a": only this one is updated
  int published = 0;
  auto sub = c.listen(requestsProvider, [&](auto*, auto&) { ++published; });

  requests.updateTraffic({});
  requests.updateTraffic({{"zzz", {9, 9}}});
  EXPECT_EQ(published, 0);

  requests.updateTraffic({{"b", {20, 21}}, {"a", {40, 41}}, {"zzz", {9, 9}}});
  EXPECT_EQ(published, 1);
  const auto list = *c.read(requestsProvider).list();
  EXPECT_EQ(list[0].download, 1);
  EXPECT_EQ(list[1].download, 20);
  EXPECT_EQ(list[1].upload, 21);
  EXPECT_EQ(list[1].rule, "MATCH");
  EXPECT_EQ(list[2].download, 3);
  EXPECT_EQ(list[3].download, 40);
  EXPECT_EQ(list[3].upload, 41);
}

TEST_F(RuntimeTest, ClearingTrafficGivesANewEmptyListAndKeepsTheOldValue) {
  auto& traffics = c.notifier(trafficsProvider);
  int published = 0;
  auto sub = c.listen(trafficsProvider, [&](auto*, auto&) { ++published; });
  traffics.clear();
  EXPECT_EQ(published, 1);
  for (int i = 0; i < 35; ++i) traffics.addTraffic(Traffic{double(i), 0});
  const auto old = c.read(trafficsProvider);
  EXPECT_EQ(old.size(), kTrafficsCapacity);
  EXPECT_EQ(old[0].up, 5);
  traffics.clear();
  EXPECT_EQ(old.size(), kTrafficsCapacity);
  EXPECT_TRUE(c.read(trafficsProvider).empty());
  EXPECT_EQ(c.read(trafficsProvider).capacity(), kTrafficsCapacity);
}

TEST_F(RuntimeTest, SetProviderReplacesOnlyKnownNames) {
  AppState s;
  s.providers = {ExternalProvider{}, ExternalProvider{}};
  s.providers[0].name = "p1";
  s.providers[1].name = "p2";
  state::Container seeded(buildAppStateOverrides(s));
  auto& providers = seeded.notifier(providersProvider);
  int published = 0;
  auto sub = seeded.listen(providersProvider, [&](auto*, auto&) { ++published; });
  providers.setProvider(std::nullopt);
  ExternalProvider unknown;
  unknown.name = "other";
  providers.setProvider(unknown);
  EXPECT_EQ(published, 0);
  ExternalProvider changed = s.providers[1];
  changed.type = "Rule";
  providers.setProvider(changed);
  EXPECT_EQ(published, 1);
  EXPECT_EQ(seeded.read(providersProvider)[1].type, "Rule");
}

class FakeCore : public CoreHandler {
 public:
  async::Promise<std::vector<ExternalProvider>> answer;
  async::Future<std::vector<ExternalProvider>> getExternalProviders() override {
    return answer.future();
  }
};

TEST_F(RuntimeTest, SyncProvidersKeepsTheListWhenTheCoreFails) {
  auto core = std::make_shared<FakeCore>();
  state::Container withCore({coreHandlerProvider.overrideWithValue(core)});
  auto f = withCore.notifier(providersProvider).syncProviders();
  core->answer.setException(std::runtime_error("down"));
  scheduler.runUntilIdle();
  EXPECT_TRUE(f.hasError());
  EXPECT_TRUE(withCore.read(providersProvider).empty());
}

TEST_F(RuntimeTest, ViewModeBounds) {
  const std::vector<std::pair<double, ViewMode>> cases = {
      {0, ViewMode::mobile},   {600, ViewMode::mobile},    {600.5, ViewMode::laptop},
      {840, ViewMode::laptop}, {840.5, ViewMode::desktop}, {std::nan(""), ViewMode::desktop}};
  for (const auto& [width, mode] : cases) {
    c.notifier(viewSizeProvider).setValue(ViewSize{width, 10});
    EXPECT_EQ(c.read(viewModeProvider), mode) << width;
    EXPECT_EQ(c.read(isMobileViewProvider), mode == ViewMode::mobile) << width;
  }
}

TEST_F(RuntimeTest, ExportFormatJoinsEntriesByLineFeedsOldestFirst) {
  auto empty = encodeLogsTask({});
  std::vector<Log> logs = {Log{LogLevel::info, "hello", "2024-01-02 03:04:05"},
                           Log{LogLevel::warning, "w", "2024-01-02 03:04:06"}};
  auto two = encodeLogsTask(logs);
  scheduler.runUntilIdle();
  EXPECT_EQ(empty.value(), "");
  EXPECT_EQ(two.value(),
            "Log(logLevel: LogLevel.info, payload: hello, dateTime: 2024-01-02 03:04:05)\n"
            "Log(logLevel: LogLevel.warning, payload: w, dateTime: 2024-01-02 03:04:06)");
  EXPECT_EQ(logFileName(QDateTime(QDate(2024, 3, 7), QTime(23, 59))), "Tarnwick_2024-03-07.log");
}

class FakePicker : public SaveFilePicker {
 public:
  std::optional<std::filesystem::path> choice;
  bool fail = false;
  std::string name;
  std::string content;
  std::filesystem::perms perms{};
  std::filesystem::path offered;
  async::Future<std::optional<std::filesystem::path>> saveFileWithPath(
      const std::string& suggested, const std::filesystem::path& file) override {
    name = suggested;
    offered = file;
    perms = std::filesystem::status(file).permissions();
    std::ifstream in(file, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), {});
    if (fail)
      return async::makeFailedFuture<std::optional<std::filesystem::path>>(
          std::runtime_error("dialog broke"));
    return async::makeReadyFuture(choice);
  }
};

struct ExportTest : RuntimeTest {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tw_providers_export_" + std::to_string(::getpid()));
  FakePicker picker;
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ExportTest, EmptyLogIsStillOfferedAndACancelYieldsFalse) {
  const auto temp = dir / "a" / "temp1";
  auto empty = exportLogs(c, picker, temp);
  scheduler.runUntilIdle();
  EXPECT_FALSE(empty.value());
  EXPECT_EQ(picker.content, "");
  EXPECT_EQ(picker.name, logFileName());
  EXPECT_EQ(picker.perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(ExportTest, OffersASnapshotTakenAtTheCall) {
  c.notifier(logsProvider).add(Log{LogLevel::error, "boom", "t"});
  picker.choice = dir / "chosen.log";
  auto saved = exportLogs(c, picker, dir / "temp2");
  c.notifier(logsProvider).add(Log{LogLevel::info, "later", "t2"});
  scheduler.runUntilIdle();
  EXPECT_TRUE(saved.value());
  EXPECT_EQ(picker.content, "Log(logLevel: LogLevel.error, payload: boom, dateTime: t)");
  EXPECT_FALSE(std::filesystem::exists(dir / "temp2"));
}

TEST_F(ExportTest, TheHoldersExportUsesAFreshNameInTheTemporaryFolder) {
  c.notifier(logsProvider).add(Log{LogLevel::debug, "d", "t"});
  auto first = c.notifier(logsProvider).exportLogs(picker);
  scheduler.runUntilIdle();
  const auto firstPath = picker.offered;
  auto second = c.notifier(logsProvider).exportLogs(picker);
  scheduler.runUntilIdle();
  EXPECT_FALSE(first.value());
  EXPECT_FALSE(second.value());
  EXPECT_EQ(picker.content, "Log(logLevel: LogLevel.debug, payload: d, dateTime: t)");
  EXPECT_EQ(firstPath.parent_path(), appPath().tempPath());
  EXPECT_NE(firstPath, picker.offered);
  EXPECT_FALSE(std::filesystem::exists(firstPath));
}

TEST_F(ExportTest, FailuresReachTheCallerAndLeaveForeignFilesAlone) {
  picker.fail = true;
  auto broken = exportLogs(c, picker, dir / "temp3");
  scheduler.runUntilIdle();
  EXPECT_TRUE(broken.hasError());
  EXPECT_FALSE(std::filesystem::exists(dir / "temp3"));

  // A name that already exists is never written through nor deleted.
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "taken") << "someone else's"; }
  picker.fail = false;
  picker.name.clear();
  auto clash = exportLogs(c, picker, dir / "taken");
  scheduler.runUntilIdle();
  EXPECT_TRUE(clash.hasError());
  EXPECT_TRUE(picker.name.empty());
  std::ifstream in(dir / "taken");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
}

// The client's own secrets never leave in an exported log, even where a line spells them out.
TEST(ExportSecrets, ControllerSecretProxyPasswordAndSubscriptionTokensAreMasked) {
  async::VirtualScheduler scheduler;
  Profile sub = Profile::normal("Sub",
                                "https://u:p4ss@sub.example.test/api/v1/client/"
                                "a1b2c3d4e5f6g7h8i9?token=tok123&flag=1");
  std::vector<state::Override> overrides = buildAppStateOverrides(AppState{});
  overrides.push_back(profilesProvider.overrideWithValue(ProfileList{sub}));
  state::Container c(std::move(overrides));
  c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.secret = "ctl-secret-0123";
    return p;
  });
  c.notifier(networkSettingProvider).update([](NetworkProps p) {
    p.authentication.password = "hunter22";
    return p;
  });
  c.notifier(logsProvider)
      .add(Log{LogLevel::info, "secret ctl-secret-0123 auth user:hunter22", "t"});
  c.notifier(logsProvider)
      .add(Log{LogLevel::info, "fetch sub.example.test/api/v1/client/a1b2c3d4e5f6g7h8i9 tok123",
               "t"});
  c.notifier(logsProvider).add(Log{LogLevel::info, "plain line", "t"});
  FakePicker picker;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tw_providers_secrets_" + std::to_string(::getpid()));
  auto saved = exportLogs(c, picker, dir / "temp");
  scheduler.runUntilIdle();
  ASSERT_FALSE(saved.hasError());
  for (const char* leak : {"ctl-secret-0123", "hunter22", "a1b2c3d4e5f6g7h8i9", "tok123"})
    EXPECT_EQ(picker.content.find(leak), std::string::npos) << leak;
  EXPECT_NE(picker.content.find("payload: plain line"), std::string::npos);
  EXPECT_NE(picker.content.find("secret *** auth user:***"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// A proxy's password in a profile never leaves in an exported log, even where the core quoted the
// proxy's definition; the file of a profile that is gone or unreadable masks nothing else away.
TEST(ExportSecrets, TheProxiesOfEveryProfileAreMasked) {
  async::VirtualScheduler scheduler;
  Profile local = Profile::normal("Local");
  Profile broken = Profile::normal("Broken");
  Profile missing = Profile::normal("Missing");
  std::vector<state::Override> overrides = buildAppStateOverrides(AppState{});
  overrides.push_back(profilesProvider.overrideWithValue(ProfileList{local, broken, missing}));
  state::Container c(std::move(overrides));
  const auto file = [](const Profile& p) { return appPath().getProfilePath(std::to_string(p.id)); };
  std::filesystem::create_directories(file(local).parent_path());
  std::ofstream(file(local)) << "proxies:\n"
                                "  - {name: HK, type: ss, server: hk.test, port: 8388,"
                                " cipher: aes-128-gcm, password: ss-hunter-77}\n"
                                "  - {name: JP, type: vmess, server: jp.test, port: 443,"
                                " uuid: 0b5e-4c1d-uuid-jp}\n";
  std::ofstream(file(broken)) << "proxies: [unclosed";
  c.notifier(logsProvider)
      .add(Log{LogLevel::error,
               "proxy HK: {name: HK, server: hk.test, password: ss-hunter-77} refused", "t"});
  c.notifier(logsProvider).add(Log{LogLevel::info, "dial JP with 0b5e-4c1d-uuid-jp", "t"});
  FakePicker picker;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tw_providers_proxy_secrets_" + std::to_string(::getpid()));
  auto saved = exportLogs(c, picker, dir / "temp");
  scheduler.runUntilIdle();
  ASSERT_FALSE(saved.hasError());
  for (const char* leak : {"ss-hunter-77", "0b5e-4c1d-uuid-jp"})
    EXPECT_EQ(picker.content.find(leak), std::string::npos) << leak;
  EXPECT_NE(picker.content.find("proxy HK: {name: HK, server: hk.test, password: ***} refused"),
            std::string::npos)
      << picker.content;
  EXPECT_NE(picker.content.find("dial JP with ***"), std::string::npos);
  std::filesystem::remove(file(local));
  std::filesystem::remove(file(broken));
  std::filesystem::remove_all(dir);
}

TEST(ExportSecrets, SubscriptionUrlParts) {
  EXPECT_EQ(urlSecrets("https://sub.test/short/a1b2c3d4e5f6g7h8?token=abc&x="),
            (std::vector<std::string>{"a1b2c3d4e5f6g7h8", "abc"}));
  EXPECT_EQ(urlSecrets("https://me:pw@sub.test"), (std::vector<std::string>{"me:pw", "pw"}));
  EXPECT_TRUE(urlSecrets("not a url").empty());
  // Short tokens mix digits or cases; a route's words are left in the text.
  const std::pair<const char*, std::vector<std::string>> paths[] = {
      {"https://sub.test/s/k3J9qLm2Xa7Z", {"k3J9qLm2Xa7Z"}},
      {"https://sub.test/link/abcdefgh1", {"abcdefgh1"}},
      {"https://sub.test/api/aBcDeFgHiJ/clash", {"aBcDeFgHiJ"}},
      {"https://sub.test/api/v1/client/subscribe", {}},
      {"https://sub.test/subscription/download", {}},
      {"https://sub.test/a1b2c3d/", {}},
  };
  for (const auto& [url, secrets] : paths) EXPECT_EQ(urlSecrets(url), secrets) << url;
  EXPECT_EQ(maskSecrets("aa bbb aa bbbb", {"aa", "bbb", "bbbb"}), "aa *** aa ***");
}

}  // namespace
}  // namespace tw
