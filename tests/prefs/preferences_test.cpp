/*
 * Checks the typed layer over the preference store: configuration, versions, notices and the DNS
 * record. Each test writes through one object and reads through another opened on the same folder,
 * so the answers come from disk. Warnings from every object opened by the fixture collect in one
 * vector, which lets a test tell a silent absence from a logged one.
 */
#include "platform/prefs/preferences.h"

#include <fstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct FakeRecord {
  // "b" stands before "a" so that a map that sorts its keys anywhere on the way would show up as
  // {"a":1,"b":2}.
  nlohmann::ordered_json toJson() const { return {{"b", 2}, {"a", 1}}; }
};

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tw_preferences_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::shared_ptr<tw::Preferences> open() {
    // The callback holds the fixture's pointer, so the preferences must not log after the fixture
    // is gone; the tests keep them in locals.
    return tw::Preferences::openIn(dir_,
                                   [this](const std::string& line) { warnings_.push_back(line); });
  }
  fs::path dir_;
  std::vector<std::string> warnings_;
};

TEST_F(PreferencesTest, ConfigRoundTripKeepsKeyOrder) {
  auto prefs = open();
  EXPECT_FALSE(prefs->getConfigMap());
  ASSERT_TRUE(prefs->saveConfig(FakeRecord{}));
  auto reopened = open();
  auto map = reopened->getConfigMap();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->dump(), "{\"b\":2,\"a\":1}");
  // Covers both objects, so the read of a configuration not yet saved must be silent too.
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferencesTest, UndecodableConfigIsLoggedAndAbsent) {
  for (const std::string text : {"{broken", "[1]"}) {
    warnings_.clear();
    // The bad text goes in as an ordinary string value, so the store file itself stays valid and
    // only decoding the configuration can fail. "[1]" does parse, but it is not a map.
    ASSERT_TRUE(tw::prefs::PreferencesStore::open(dir_ / tw::Preferences::kFileName)
                    ->setString("config", text));
    auto fresh = open();
    EXPECT_FALSE(fresh->getConfigMap());
    ASSERT_EQ(warnings_.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(warnings_[0].rfind("getConfigMap error ", 0), 0u) << warnings_[0];
  }
}

TEST_F(PreferencesTest, VersionsDefaultToZero) {
  auto prefs = open();
  EXPECT_EQ(prefs->getVersion(), 0);
  EXPECT_EQ(prefs->getUpgradeVersion(), 0);
  prefs->setVersion(1);
  prefs->setUpgradeVersion(5);
  auto again = open();
  EXPECT_EQ(again->getVersion(), 1);
  EXPECT_EQ(again->getUpgradeVersion(), 5);
}

TEST_F(PreferencesTest, UnavailableStoreAnswersFalseAndNone) {
  // Here the whole file is unreadable, unlike a bad "config" value inside a good file, so writes
  // fail as well as reads.
  std::ofstream(dir_ / tw::Preferences::kFileName) << "garbage";
  auto prefs = open();
  EXPECT_FALSE(prefs->isInit());
  EXPECT_FALSE(prefs->saveConfig(FakeRecord{}));
  EXPECT_FALSE(prefs->getConfigMap());
  EXPECT_FALSE(prefs->setVersion(1));
  EXPECT_EQ(prefs->getVersion(), 0);
  EXPECT_TRUE(prefs->getDismissedNotices().empty());
}

TEST_F(PreferencesTest, SmallRecordsAndNotices) {
  auto prefs = open();
  prefs->saveDismissedNotices({"n2", "n1"});
  prefs->saveSystemDnsRecordMap({{"servers", {"1.1.1.1"}}});
  auto again = open();
  // "n2" before "n1" shows that the saved order is kept and not sorted.
  EXPECT_EQ(again->getDismissedNotices(), (std::vector<std::string>{"n2", "n1"}));
  ASSERT_TRUE(again->getSystemDnsRecordMap());
  again->clearSystemDnsRecord();
  EXPECT_FALSE(open()->getSystemDnsRecordMap());
  EXPECT_TRUE(again->clearPreferences());
  EXPECT_TRUE(open()->getDismissedNotices().empty());
}

}  // namespace
