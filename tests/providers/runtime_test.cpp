// Runtime holders: bounded lists, request traffic totals, providers, view mode, seeds and the log export.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/async/virtual_scheduler.h"
#include "providers/app/app_state_seeds.h"
#include "providers/app/external_providers.h"
#include "providers/app/log_export.h"
#include "providers/core_handler.h"
#include "providers/state/proxies/delay_holders.h"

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
    async::Future<std::vector<ExternalProvider>> getExternalProviders() override { return answer.future(); }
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
        {0, ViewMode::mobile},      {600, ViewMode::mobile},   {600.5, ViewMode::laptop},
        {840, ViewMode::laptop},    {840.5, ViewMode::desktop}, {std::nan(""), ViewMode::desktop}};
    for (const auto& [width, mode] : cases) {
        c.notifier(viewSizeProvider).setValue(ViewSize{width, 10});
        EXPECT_EQ(c.read(viewModeProvider), mode) << width;
        EXPECT_EQ(c.read(isMobileViewProvider), mode == ViewMode::mobile) << width;
    }
}

TEST(LogExportFormat, EntriesJoinedByLineFeedsOldestFirst) {
    EXPECT_EQ(encodeLogs({}), "");
    std::vector<Log> logs = {Log{LogLevel::info, "hello", "2024-01-02 03:04:05"},
                             Log{LogLevel::warning, "w", "2024-01-02 03:04:06"}};
    EXPECT_EQ(encodeLogs(logs),
              "Log(logLevel: LogLevel.info, payload: hello, dateTime: 2024-01-02 03:04:05)\n"
              "Log(logLevel: LogLevel.warning, payload: w, dateTime: 2024-01-02 03:04:06)");
    EXPECT_EQ(logFileName(2024, 3, 7), "Tarnwick_2024-03-07.log");
}

class FakePicker : public SaveFilePicker {
public:
    std::optional<std::filesystem::path> choice;
    std::string name;
    std::string content;
    async::Future<std::optional<std::filesystem::path>> saveFileWithPath(const std::string& suggested,
                                                                         const std::filesystem::path& file) override {
        name = suggested;
        std::ifstream in(file, std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), {});
        return async::makeReadyFuture(choice);
    }
};

TEST_F(RuntimeTest, DISABLED_ExportOffersTheEncodedLogAndReportsACancel) {
    const auto dir = std::filesystem::temp_directory_path() / "tw_providers_export";
    std::filesystem::remove_all(dir);
    FakePicker picker;
    auto empty = exportLogs(c, picker, dir / "a" / "temp1");
    scheduler.runUntilIdle();
    EXPECT_FALSE(empty.value());
    EXPECT_EQ(picker.content, "");
    EXPECT_EQ(picker.name.rfind("Tarnwick_", 0), 0u);

    c.notifier(logsProvider).add(Log{LogLevel::error, "boom", "t"});
    picker.choice = dir / "chosen.log";
    auto saved = exportLogs(c, picker, dir / "temp2");
    scheduler.runUntilIdle();
    EXPECT_TRUE(saved.value());
    EXPECT_EQ(picker.content, "Log(logLevel: LogLevel.error, payload: boom, dateTime: t)");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw
