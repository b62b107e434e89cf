// The data folder at start: owner-only whatever the umask, and refused when another user owns
// something inside it.

#include "common/data_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody

mode_t dataFolderMode(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tw_datadir_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    oldMask_ = ::umask(002);  // a shared-group desktop's umask
  }
  void TearDown() override {
    ::umask(oldMask_);
    fs::remove_all(root_);
  }

  fs::path root_;
  mode_t oldMask_ = 022;
};

TEST_F(DataDirectoryTest, TheFolderIsOwnerOnlyWhetherNewOrLeftOpenByAnEarlierRun) {
  const fs::path fresh = root_ / "share" / "Tarnwick";
  secureDataDirectory(fresh);
  EXPECT_EQ(dataFolderMode(fresh), 0700);

  const fs::path older = root_ / "older";
  fs::create_directories(older / "profiles");
  ::chmod(older.c_str(), 02775);
  std::ofstream(older / "shared_preferences.json") << "{}";
  secureDataDirectory(older);
  EXPECT_EQ(dataFolderMode(older), 0700);
  EXPECT_TRUE(fs::exists(older / "shared_preferences.json"));  // nothing of the user's is lost
}

TEST_F(DataDirectoryTest, AnythingAnotherUserOwnsIsRefusedByName) {
  if (::geteuid() != 0) GTEST_SKIP() << "handing a file to another user needs root";
  struct Case {
    const char* what;
    fs::path foreign;  // relative to the data folder; empty: the folder itself
    bool folder;
  };
  for (const Case& c :
       {Case{"the preferences", "shared_preferences.json", false},
        Case{"the database", "database.sqlite", false},
        Case{"a profile deep inside", "profiles/1.yaml", false},
        Case{"a folder inside", "scripts", true}, Case{"the data folder itself", "", true}}) {
    SCOPED_TRACE(c.what);
    const fs::path data = root_ / c.what;
    fs::create_directories(data / "profiles");
    std::ofstream(data / "database.sqlite") << "ours";
    const fs::path foreign = c.foreign.empty() ? data : data / c.foreign;
    if (c.folder)
      fs::create_directories(foreign);
    else
      std::ofstream(foreign) << "theirs";
    ASSERT_EQ(::chown(foreign.c_str(), kOtherUser, kOtherUser), 0);
    try {
      secureDataDirectory(data);
      ADD_FAILURE() << "a foreign entry must be refused";
    } catch (const DataDirectoryNotOwnedError& error) {
      EXPECT_EQ(error.path(), foreign);
      EXPECT_NE(std::string(error.what()).find(foreign.string()), std::string::npos);
      EXPECT_NE(std::string(error.what()).find("another user"), std::string::npos) << error.what();
    }
    // The refusal changes nothing: the user's own file is still there as it was.
    EXPECT_TRUE(fs::exists(data / "database.sqlite"));
  }
}

}  // namespace
}  // namespace tw
