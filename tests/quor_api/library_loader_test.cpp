// Where libquor_api is loaded from: only beside the program, unless the development folder is
// named in the environment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "quor_api/binding/library_loader.h"

namespace tw::quor {
namespace {

namespace fs = std::filesystem;

const fs::path kInstalled = fs::path(TW_BIN_DIR) / "libquor_api.so";

// A shared folder with a library planted where the working directory's development copy used
// to be looked up, and the working directory moved into it for the test.
class PlantedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "twq_plant_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    shared_ = pattern;
    planted_ = shared_ / "quor" / "target" / "release" / "libquor_api.so";
    fs::create_directories(planted_.parent_path());
    before_ = fs::current_path();
    fs::current_path(shared_);
    ::unsetenv("QUOR_API_DEV_DIR");
  }
  void TearDown() override {
    fs::current_path(before_);
    ::unsetenv("QUOR_API_DEV_DIR");
    fs::remove_all(shared_);
  }

  fs::path shared_, planted_, before_;
};

TEST_F(PlantedLibraryTest, AFileInTheWorkingDirectoryIsNeverLoaded) {
  // A file that is no library at all, and a working copy of the real library: neither is opened.
  // (The broken file goes first: the loader hands back a path it already opened.)
  struct Case {
    const char* what;
    bool realCopy;
  };
  for (const Case& c : {Case{"a broken file", false}, Case{"a copy of the library", true}}) {
    SCOPED_TRACE(c.what);
    fs::remove(planted_);
    if (c.realCopy) {
      fs::copy_file(kInstalled, planted_);
    } else {
      std::ofstream(planted_) << "not a library";
    }
    std::shared_ptr<QuorLibrary> library;
    ASSERT_NO_THROW(library = QuorLibrary::open());
    EXPECT_EQ(fs::path(library->description()), fs::canonical(kInstalled));
  }
}

TEST_F(PlantedLibraryTest, TheDevelopmentFolderIsUsedOnlyWhenNamed) {
  fs::copy_file(kInstalled, planted_);
  ::setenv("QUOR_API_DEV_DIR", planted_.parent_path().c_str(), 1);
  EXPECT_EQ(fs::path(QuorLibrary::open()->description()), planted_);

  // A named folder without the library fails, naming it, rather than load another copy.
  const fs::path empty = shared_ / "empty";
  fs::create_directories(empty);
  ::setenv("QUOR_API_DEV_DIR", empty.c_str(), 1);
  try {
    QuorLibrary::open();
    FAIL() << "a named development folder without the library must fail";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(empty.string()), std::string::npos);
  }
}

}  // namespace
}  // namespace tw::quor
