/*
 * Tests two resources kept as files under the application's directories: rule providers and
 * scripts. The provider tests compute paths and definitions only, so their AppPath can name
 * directories that need not exist. The script tests save and read real files below a temporary
 * root, and drive a scheduler until the returned futures are ready.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "base/app_path.h"
#include "base/md5.h"
#include "models/app/clash_provider.h"
#include "models/app/script.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(ClashProvider, CreateAndCompilation) {
  const auto p = ClashProvider::create("ads");
  EXPECT_EQ(p.url, "");
  EXPECT_EQ(p.behavior, RuleProviderBehavior::classical);
  EXPECT_EQ(p.format, RuleProviderFormat::yaml);
  EXPECT_FALSE(p.order);
  EXPECT_FALSE(p.isRemote());
  EXPECT_FALSE(p.isCompiled());

  const AppPath paths("/data", "/bin", "/tmp");
  struct Case {
    RuleProviderBehavior behavior;
    RuleProviderFormat format;
    bool compiled;
    const char* format_;
  };
  // Domain and ipcidr rules are compiled unless they already come as mrs; classical rules are not
  // compiled in either format listed. A compiled provider is defined to the core as mrs whatever
  // its source format: domain with text gives mrs, classical with text stays text.
  for (const auto& c : std::vector<Case>{
           {RuleProviderBehavior::domain, RuleProviderFormat::text, true, "mrs"},
           {RuleProviderBehavior::domain, RuleProviderFormat::mrs, false, "mrs"},
           {RuleProviderBehavior::ipcidr, RuleProviderFormat::yaml, true, "mrs"},
           {RuleProviderBehavior::classical, RuleProviderFormat::yaml, false, "yaml"},
           {RuleProviderBehavior::classical, RuleProviderFormat::text, false, "text"}}) {
    ClashProvider q = p;
    q.behavior = c.behavior;
    q.format = c.format;
    EXPECT_EQ(q.isCompiled(), c.compiled);
    const auto core = q.corePath(paths).string();
    // The length test comes first, because substr with a wrapped-around start would throw on a
    // shorter path.
    EXPECT_EQ(core.size() > 4 && core.substr(core.size() - 4) == ".mrs", c.compiled);
    const Json def = q.definition(core);
    EXPECT_EQ(def["format"], c.format_);
    // The type key must be written first, so this checks the position as well as the value.
    EXPECT_EQ(def.begin().key(), "type");
    EXPECT_EQ(def["type"], "file");
  }
}

TEST(ClashProvider, FileNames) {
  ClashProvider a;
  a.id = 7;
  a.url = "u";
  // The file name is the MD5 of id, @ and address, here 7@u. With the id in it, two providers with
  // the same address do not share a file.
  EXPECT_EQ(a.fileName(), toMd5("7@u"));
  ClashProvider b = a;
  b.id = 8;
  EXPECT_NE(a.fileName(), b.fileName());
  const AppPath paths("/data", "/bin", "/tmp");
  EXPECT_EQ(a.path(paths), fs::path("/data/providers/rules") / toMd5("7@u"));
  EXPECT_EQ(a.compiledPath(paths).string(), a.path(paths).string() + ".mrs");
  a.id = 42;
  EXPECT_EQ(a.updatingKey(), "rule_provider_42");
}

TEST(Script, Labels) {
  auto s = [](int64_t id, std::string label) {
    Script x;
    x.id = id;
    x.label = std::move(label);
    return x;
  };
  const std::vector<Script> list{s(1, "Base"), s(2, "Base(3)")};
  // The script passed as the last argument is left out of the search, so it may keep its own
  // label; another script's label still counts. The comparison respects case.
  EXPECT_FALSE(hasLabel(list, "Base", &list[0]));
  EXPECT_TRUE(hasLabel(list, "Base(3)", &list[0]));
  EXPECT_FALSE(hasLabel(list, "base"));
  EXPECT_EQ(uniqueLabel(list, "Base", "Script"), "Base(1)");
  // A label that already ends in a counter is counted on, giving Base(4) and not Base(3)(1).
  EXPECT_EQ(uniqueLabel(list, "Base(3)", "Script"), "Base(4)");
  EXPECT_EQ(uniqueLabel(list, "  ", "Script"), "Script");
  const std::string longLabel(64, 'x');
  // The suffix must fit within 64 characters: the label is cut to 61 to make room for the three of
  // (1).
  EXPECT_EQ(uniqueLabel({s(1, longLabel)}, longLabel, ""), std::string(61, 'x') + "(1)");
  EXPECT_EQ(s(42, "").updatingKey(), "script_42");
}

class ScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart; the tests of this fixture share the name, so each
    // one clears it before and after.
    root_ = fs::temp_directory_path() / ("tw_script_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    paths_ = std::make_unique<AppPath>(root_, root_, root_ / "tmp");
  }
  void TearDown() override { fs::remove_all(root_); }
  async::VirtualScheduler scheduler_;
  fs::path root_;
  std::unique_ptr<AppPath> paths_;
};

TEST_F(ScriptFiles, SaveContentUpdateAndFileInfo) {
  Script s = Script::create("main");
  EXPECT_FALSE(s.fileInfo(*paths_));
  // Reading a script without a file is no error: the future completes with an empty optional.
  auto missing = s.content(*paths_);
  // One pass may not be enough for the read to finish, so the loop below keeps running the
  // scheduler until the future is ready.
  scheduler_.runUntilIdle();
  while (!missing.isReady()) scheduler_.runUntilIdle();
  EXPECT_FALSE(missing.value());

  // Starting from zero proves that saving stamps the time; the id stays, since the file is named
  // after it.
  s.lastUpdateTime = Timestamp::ofMicros(0);
  const Script saved = s.save(*paths_, "const x = 1;");
  EXPECT_GT(saved.lastUpdateTime.micros, 0);
  EXPECT_EQ(saved.id, s.id);
  EXPECT_EQ(saved.path(*paths_), root_ / "scripts" / (std::to_string(s.id) + ".js"));
  auto text = saved.content(*paths_);
  while (!text.isReady()) scheduler_.runUntilIdle();
  EXPECT_EQ(text.value(), "const x = 1;");
  const auto info = saved.fileInfo(*paths_);
  ASSERT_TRUE(info);
  // The size is in bytes: the text const x = 1; has 12.
  EXPECT_EQ(info->size, 12);
  EXPECT_TRUE(info->lastModified);

  // Without an address there is nothing to fetch, and the future already holds the error on
  // return, before the scheduler runs.
  auto noUrl = saved.update(*paths_, {});
  EXPECT_TRUE(noUrl.hasError());
  noUrl.ignore();
  Script remote = saved;
  remote.url = "https://s.example/a.js";
  std::string asked;
  // The lambda captures asked by reference, which holds because the scheduler runs it while the
  // variable is alive.
  auto updated = remote.update(*paths_, [&](const std::string& url) {
    asked = url;
    return async::makeReadyFuture(std::optional<std::string>());
  });
  scheduler_.runUntilIdle();
  ASSERT_TRUE(updated.hasValue());
  EXPECT_EQ(asked, "https://s.example/a.js");
  auto empty = remote.content(*paths_);
  while (!empty.isReady()) scheduler_.runUntilIdle();
  // A fetch that yields no text still succeeds and stores an empty script, so the result is an
  // empty string and not a missing file.
  EXPECT_EQ(empty.value(), "");
}

TEST_F(ScriptFiles, OldModificationTimesAreNotTrusted) {
  fs::create_directories(root_);
  const auto file = root_ / "old.txt";
  std::ofstream(file) << "abc";
  // A modification time of 2 January 1970 is treated as unknown: the size is still reported, but
  // lastModified stays empty.
  fs::last_write_time(file, std::chrono::file_clock::from_sys(std::chrono::sys_seconds{
                                std::chrono::sys_days{std::chrono::year{1970} / 1 / 2}}));
  const auto info = getFileInfo(file);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->size, 3);
  EXPECT_FALSE(info->lastModified);
}

TEST(ScriptJson, WritesKeysInOrder) {
  Script s;
  s.id = 3;
  s.label = "a";
  s.lastUpdateTime = Timestamp::ofMicros(1000);
  const Json j = toJson(s);
  EXPECT_EQ(j.begin().key(), "id");
  // An address that is not set is written as an explicit null, and reading it back gives an equal
  // script.
  EXPECT_TRUE(j["url"].is_null());
  EXPECT_EQ(fromJson<Script>(j), s);
}

}  // namespace
}  // namespace tw
