// Paths of the data directory and the file helpers: safe, atomic and private writes, deletes,
// reads.
#include "base/app_path.h"
#include "base/file_ext.h"
#include "base/fixed_list.h"
#include "base/compact_error.h"
#include "base/http_client_exception.h"
#include "base/message_exception.h"
#include "common_test_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // The extra parentheses around the first iterator keep the compiler from reading such an
  // expression as a function declaration.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

mode_t modeOf(const fs::path& p) {
  // Zeroed first, so a failed stat yields mode 0, which matches none of the modes expected below.
  struct stat st {};
  ::stat(p.c_str(), &st);
  // Drops the file type bits: a regular file's 0100600 becomes 0600.
  return st.st_mode & 0777;
}

TEST(AppPath, Layout) {
  // The three roots differ, so a path built on the wrong one shows up: data folder, program
  // folder, temporary folder.
  const AppPath paths(fs::path("/data"), fs::path("/opt/tw/bin"), fs::path("/tmp/x"));
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {paths.databasePath(), "/data/database.sqlite"},
      {paths.configFilePath(), "/data/config.yaml"},
      {paths.sharedPreferencesPath(), "/data/shared_preferences.json"},
      {paths.lockFilePath(), "/data/tarnwick.lock"},
      {paths.responsesPath(), "/data/responses"},
      {paths.geoFilePath("GEOIP.dat"), "/data/GEOIP.dat"},
      {paths.profilesPath(), "/data/profiles"},
      {paths.getProfilePath("17"), "/data/profiles/17.yaml"},
      {paths.getProvidersRootPath(), "/data/providers"},
      {paths.getProviderCachePath("abc"), "/data/providers/rules/abc"},
      {paths.getScriptPath(int64_t{5}), "/data/scripts/5.js"},
      {paths.corePath(), "/opt/tw/bin/TarnwickCore"},
  };
  for (const auto& [path, text] : cases) EXPECT_EQ(path.string(), text);
  // Two calls in a row must give different names, or two users of temporary files would share one.
  const auto a = paths.tempFilePath(), b = paths.tempFilePath();
  EXPECT_NE(a, b);
  EXPECT_EQ(a.parent_path(), fs::path("/tmp/x"));
  // rfind with position 0 can match only at the start, so 0 means the name begins with "temp".
  EXPECT_EQ(a.filename().string().rfind("temp", 0), 0u);
}

TEST(AppPath, EnsureProviderDirs) {
  TempDir dir;
  const AppPath paths(dir.path);
  // One call makes the provider's own folder and the "rules" folder that provider caches share.
  paths.ensureProviderDirs("12");
  EXPECT_TRUE(fs::is_directory(dir.path / "providers" / "12"));
  EXPECT_TRUE(fs::is_directory(dir.path / "providers" / "rules"));
}

TEST(FileExt, SafeWritesCreateFoldersAndOverwrite) {
  TempDir dir;
  const auto file = dir.path / "a" / "b" / "c.txt";
  // Longer than the second write on purpose: without truncation its tail would remain behind the
  // three new bytes.
  safeWriteAsString(file, "first, longer");
  // The explicit length 3 keeps the zero byte; built from the literal alone, the string would end
  // after "x".
  safeWriteAsBytes(file, std::string("x\0y", 3));
  EXPECT_EQ(slurp(file), std::string("x\0y", 3));
  EXPECT_THROW(safeWriteAsString(dir.path, "into a folder"), fs::filesystem_error);
}

// Profile files hold proxy passwords: owner-only files in owner-only folders, whatever the
// umask, and an older file made with looser bits is tightened when written.
TEST(FileExt, SafeWritesAreOwnerOnlyWhateverTheUmask) {
  TempDir dir;
  // With umask 0 the system strips no bits, so the modes seen below come from the functions
  // themselves. The umask belongs to the whole process, so it is put back before the checks.
  const mode_t old = ::umask(0);
  const auto file = dir.path / "profiles" / "7.yaml";
  safeWriteAsBytes(file, "proxies: []\n");
  const auto made = dir.path / "a" / "b";
  createPrivateDirectories(made);
  ::umask(old);
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(modeOf(file.parent_path()), 0700u);
  // The folder in between counts as well: it was created on the way to "b" and must be just as
  // private.
  EXPECT_EQ(modeOf(dir.path / "a"), 0700u);
  EXPECT_EQ(modeOf(made), 0700u);
  ::chmod(file.c_str(), 0644);
  safeWriteAsString(file, "proxies: []\n");
  EXPECT_EQ(modeOf(file), 0600u);
  // An existing folder is not changed, and a file in the way is an error.
  ::chmod(made.c_str(), 0750);
  createPrivateDirectories(made);
  EXPECT_EQ(modeOf(made), 0750u);
  // Here a regular file stands where a parent folder is needed.
  EXPECT_THROW(createPrivateDirectories(file / "x"), fs::filesystem_error);
}

TEST(FileExt, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  TempDir dir;
  const auto target = dir.path / "sub" / "config.yaml";
  writeAsStringAtomically(target, "one");
  EXPECT_EQ(modeOf(target), 0600u);  // new files hold secrets such as the controller key
  ::chmod(target.c_str(), 0640);
  // Replacing a file keeps the mode it had: 0640 stays, although a new file would get 0600.
  writeAsStringAtomically(target, "two");
  EXPECT_EQ(slurp(target), "two");
  EXPECT_EQ(modeOf(target), 0640u);
  size_t count = 0;
  // Counts all entries of the folder; a forgotten temporary file would make it 2.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(target.parent_path())) ++count;
  EXPECT_EQ(count, 1u);
}

// Two parts of the app may save one file at the same moment (the account's profile on the
// first sign-in): every write lands whole and none removes another's temporary file.
TEST(FileExt, AtomicWritesOfOneFileAtOnceAllLandWhole) {
  TempDir dir;
  const auto target = dir.path / "profiles" / "1.yaml";
  constexpr int kWriters = 8;
  std::vector<std::string> texts;
  // Each writer has 64 KiB of its own single letter, so a mix of two writes equals none of the
  // texts.
  for (int i = 0; i < kWriters; ++i) texts.push_back(std::string(64 * 1024, char('a' + i)));
  std::atomic<int> failures{0};
  std::vector<std::thread> writers;
  for (int i = 0; i < kWriters; ++i) {
    writers.emplace_back([&, i] {
      for (int round = 0; round < 20; ++round) {
        try {
          writeAsStringAtomically(target, texts[i]);
        } catch (const fs::filesystem_error&) {
          ++failures;
        }
      }
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failures.load(), 0);
  const std::set<std::string> written(texts.begin(), texts.end());
  // Which writer comes last is open; the content only has to be one of the eight texts in full.
  EXPECT_TRUE(written.count(slurp(target)));
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(target.parent_path())) ++count;
  EXPECT_EQ(count, 1u);
}

TEST(FileExt, AtomicWriteFailureRemovesTheTemporaryAndKeepsTheTarget) {
  TempDir dir;
  const auto target = dir.path / "t";
  fs::create_directories(target / "child");  // a non-empty folder cannot be renamed over
  EXPECT_THROW(writeAsStringAtomically(target, "x"), fs::filesystem_error);
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path)) ++count;
  // The one entry left is the target folder itself, so the temporary file beside it is gone.
  EXPECT_EQ(count, 1u);
}

TEST(FileExt, SafeDeleteAndLinks) {
  TempDir dir;
  // Deleting what is not there is no error.
  safeDelete(dir.path / "missing");
  const auto folder = dir.path / "f";
  safeWriteAsString(folder / "x", "1");
  EXPECT_THROW(safeDelete(folder), fs::filesystem_error);  // not empty, not recursive
  const auto outside = dir.path / "outside.txt";
  safeWriteAsString(outside, "keep");
  fs::create_symlink(outside, dir.path / "link");
  // Removes the link and not the file it points to.
  safeDelete(dir.path / "link");
  EXPECT_TRUE(fs::exists(outside));
  // Unlike safeDelete, this one removes a folder with its contents.
  safeDeletePath(folder);
  EXPECT_FALSE(fs::exists(folder));
}

TEST(FileExt, SafeCopy) {
  TempDir dir;
  const auto source = dir.path / "s";
  const auto target = dir.path / "deep" / "t";
  safeCopy(source, target);  // a missing source is created empty, nothing copied
  EXPECT_TRUE(fs::exists(source));
  EXPECT_FALSE(fs::exists(target));
  safeWriteAsString(source, "data");
  // Longer than "data", so a copy that did not truncate would leave old text behind.
  safeWriteAsString(target, "old contents");
  safeCopy(source, target);
  EXPECT_EQ(slurp(target), "data");
}

TEST(FileExt, ReadTextAndAgeHeader) {
  TempDir dir;
  // A missing file is a normal result, nullopt, while bytes that are not UTF-8, tested below,
  // throw.
  EXPECT_EQ(readTextFile(dir.path / "none"), std::nullopt);
  safeWriteAsString(dir.path / "ok", "h\xC3\xA9llo");
  EXPECT_EQ(readTextFile(dir.path / "ok"), std::optional<std::string>("h\xC3\xA9llo"));
  // C3 opens a two-byte sequence, but 28 is a plain "(" and not a continuation byte.
  safeWriteAsString(dir.path / "bad", "\xC3\x28");
  EXPECT_THROW(readTextFile(dir.path / "bad"), std::runtime_error);
  safeWriteAsString(dir.path / "age", "-----BEGIN AGE ENCRYPTED FILE-----\nYWdl\n");
  EXPECT_TRUE(isAgeEncrypted(dir.path / "age"));
  EXPECT_FALSE(isAgeEncrypted(dir.path / "ok"));
  EXPECT_FALSE(isAgeEncrypted(dir.path / "none"));
}

TEST(FileExt, Utf8Validation) {
  // The valid rows cover one, three and four bytes; the last row is a continuation byte with
  // nothing before it.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},
      {"ascii", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xC0\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xE2\x82", false},          // cut short
      {"\x80", false},
  };
  for (const auto& [bytes, ok] : cases) EXPECT_EQ(isValidUtf8(bytes), ok);
}

TEST(FileExt, PrivateFileIsExclusiveAndOwnerOnly) {
  TempDir dir;
  const auto file = dir.path / "secret";
  createPrivateFile(file, "s");
  EXPECT_EQ(modeOf(file), 0600u);
  // Creation is exclusive: an existing file is refused, not overwritten.
  EXPECT_THROW(createPrivateFile(file, "again"), fs::filesystem_error);
  // The link points to a name that does not exist. Following it would create "elsewhere", so
  // creation has to fail on the link itself.
  fs::create_symlink(dir.path / "elsewhere", dir.path / "planted");
  EXPECT_THROW(createPrivateFile(dir.path / "planted", "x"), fs::filesystem_error);
  EXPECT_FALSE(fs::exists(dir.path / "elsewhere"));
}

TEST(FixedList, CapacitySnapshotsAndEquality) {
  // Five values into capacity 3: the oldest two are dropped.
  FixedList<int> list(3, {1, 2, 3, 4, 5});
  EXPECT_EQ(*list.list(), (std::vector<int>{3, 4, 5}));
  const auto snapshot = list.list();
  auto next = list.append(6);
  // append() returns a new list, with 3 pushed out by 6, and leaves the old one as it was.
  EXPECT_EQ(*next.list(), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(*snapshot, (std::vector<int>{3, 4, 5}));  // an old snapshot never changes
  EXPECT_FALSE(next == list);
  EXPECT_EQ(next.changeCount(), 1);
  // Pairs of index and value: 0 becomes 40, and index 9 lies outside the three entries and is
  // ignored.
  const auto replaced = next.replace({{0, 40}, {9, 99}});
  EXPECT_EQ(*replaced.list(), (std::vector<int>{40, 5, 6}));
  const auto copy = replaced.copyWith();
  // Equality is not about contents: the copy holds the same values yet differs, and its change
  // count starts again at 0.
  EXPECT_FALSE(copy == replaced);
  EXPECT_EQ(copy.changeCount(), 0);
  // Capacity 0 means no limit, so all 1000 values stay.
  FixedList<int> unbounded(0);
  for (int i = 0; i < 1000; ++i) unbounded.add(i);
  EXPECT_EQ(unbounded.size(), 1000u);
  unbounded.clear();
  EXPECT_TRUE(unbounded.list()->empty());
}

TEST(CompactError, HttpKindsStatusesAndPlainErrors) {
  // The error's own text "x" does not appear in the result; kind and status take its place.
  EXPECT_EQ(compactError(
                std::make_exception_ptr(HttpClientException(HttpErrorKind::badResponse, "x", 404))),
            "HttpClientException(badResponse), HTTP 404");
  EXPECT_EQ(compactError(std::make_exception_ptr(
                HttpClientException(HttpErrorKind::connectionTimeout, "x"))),
            "HttpClientException(connectionTimeout)");
  EXPECT_EQ(compactError(std::make_exception_ptr(MessageException("Invalid backup file"))),
            "Invalid backup file");
  // An int is not a std::exception and has no text to show, so a fixed one is used.
  EXPECT_EQ(compactError(std::make_exception_ptr(42)), "Unknown error");
}

}  // namespace
}  // namespace tw
