/*
 * Drives the JSON preference store against real files in a scratch folder and checks both what it
 * answers and what it leaves on disk. SetUp chooses the folder before file() is used, and the
 * helpers plant or read the file without going through the store. Persistence is proved by opening
 * a second store on the same path, so the values must come from the file and not from the first
 * object's memory.
 */
#include "platform/prefs/preferences_store.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using tw::prefs::PreferencesStore;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests running in parallel processes out of each
    // other's folder.
    dir_ = fs::temp_directory_path() /
           ("tw_prefs_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder of an earlier run may still stand here.
    fs::remove_all(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "data" / "shared_preferences.json"; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is in the file before a
    // store opens it.
    std::ofstream(p) << text;
  }
  fs::path dir_;
};

// A write killed between creating its temporary file and the rename leaves the temporary
// behind; the next start removes it, and nothing else.
TEST_F(StoreTest, TemporariesOfAKilledWriteAreRemovedAtTheNextStart) {
  write(file(), R"({"a":"1"})");
  const fs::path folder = file().parent_path();
  for (const char* name : {".shared_preferences.json.Ab3xY9", ".shared_preferences.json.000000"})
    write(folder / name, R"({"half":)");
  // Each name misses the pattern in one way: a three-character suffix, no leading dot, or another
  // file's name.
  const char* kept[] = {".shared_preferences.json.bak", "shared_preferences.json.Ab3xY9",
                        ".other.json.Ab3xY9"};
  for (const char* name : kept) write(folder / name, "x");
  // "folder" has six characters like a temporary's suffix, so only being a directory sets this
  // entry apart.
  fs::create_directory(folder / ".shared_preferences.json.folder");
  auto store = PreferencesStore::open(file());
  ASSERT_TRUE(store->isOpen());
  EXPECT_EQ(store->getString("a"), "1");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder))
    left.push_back(entry.path().filename().string());
  // Directory iteration has no defined order. After sorting, the dot names come first because '.'
  // is below 's'.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{".other.json.Ab3xY9", ".shared_preferences.json.bak",
                                      ".shared_preferences.json.folder", "shared_preferences.json",
                                      "shared_preferences.json.Ab3xY9"}));
}

TEST_F(StoreTest, MissingFileOpensEmptyAndFirstWriteCreatesPrivateFile) {
  auto store = PreferencesStore::open(file());
  ASSERT_TRUE(store->isOpen());
  EXPECT_FALSE(store->getString("config"));
  // Opening alone must not create the file; the first set does.
  EXPECT_FALSE(fs::exists(file()));

  ASSERT_TRUE(store->setString("config", "{\"a\":1}"));
  ASSERT_TRUE(store->setInt("version", 1));
  struct stat st {};
  ASSERT_EQ(::stat(file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file().parent_path().c_str(), &st), 0);
  // Only the group and other bits are checked here, while the file above must be exactly 0600.
  EXPECT_EQ(st.st_mode & 0077, 0u);

  auto again = PreferencesStore::open(file());
  EXPECT_EQ(again->getString("config"), "{\"a\":1}");
  EXPECT_EQ(again->getInt("version"), 1);
  // No temporary files are left beside the store.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file().parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(StoreTest, TypedGettersRefuseOtherKinds) {
  auto store = PreferencesStore::open(file());
  store->setString("s", "text");
  store->setBool("b", true);
  store->setDouble("d", 2.5);
  store->setStringList("l", {"x", "y"});
  EXPECT_FALSE(store->getInt("s"));
  EXPECT_FALSE(store->getString("b"));
  EXPECT_EQ(store->getBool("b"), true);
  // A double is the exception to the refusals: the integer getter answers 2 for 2.5.
  EXPECT_EQ(store->getInt("d"), 2);
  EXPECT_EQ(store->getStringList("l"), (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(store->getStringList("s"));
}

TEST_F(StoreTest, CorruptFileLeavesStoreUnavailableAndFileUntouched) {
  // The first text is not JSON at all; the other two are valid JSON whose top level is not an
  // object.
  for (const std::string text : {"{not json", "[1,2]", "\"text\""}) {
    write(file(), text);
    auto store = PreferencesStore::open(file());
    EXPECT_FALSE(store->isOpen()) << text;
    EXPECT_FALSE(store->openError().empty());
    EXPECT_FALSE(store->getString("config"));
    EXPECT_FALSE(store->setString("config", "x"));
    EXPECT_FALSE(store->clear());
    EXPECT_EQ(read(file()), text);
  }
}

TEST_F(StoreTest, RemoveAndClearPersist) {
  auto store = PreferencesStore::open(file());
  store->setString("a", "1");
  store->setString("b", "2");
  EXPECT_TRUE(store->remove("a"));
  // Removing a key that was never set counts as success.
  EXPECT_TRUE(store->remove("missing"));
  EXPECT_FALSE(PreferencesStore::open(file())->contains("a"));
  EXPECT_TRUE(PreferencesStore::open(file())->contains("b"));
  EXPECT_TRUE(store->clear());
  EXPECT_FALSE(PreferencesStore::open(file())->contains("b"));
}

TEST_F(StoreTest, FailedWriteThrowsAndKeepsOldValues) {
  auto store = PreferencesStore::open(file());
  ASSERT_TRUE(store->setString("a", "old"));
  // A directory in the file's place makes the final rename fail, also for root.
  fs::remove(file());
  // One call makes both levels: a directory named like the store file, and a child inside it.
  fs::create_directories(file() / "blocker");
  EXPECT_THROW(store->setString("a", "new"), tw::prefs::PreferencesWriteError);
  // The file is gone by now, so this value comes from memory: a failed write must not leave "new"
  // there.
  EXPECT_EQ(store->getString("a"), "old");
  // The one entry expected is the directory standing in the file's place.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file().parent_path())) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file must not be left behind";
}

}  // namespace
