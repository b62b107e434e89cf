// Backup archives: entries, writing, restoring into a staging folder, versions and hostile
// archives.
#include "common/backup_archive.h"
#include "common/backup_entries.h"
#include "base/file_ext.h"
#include "common/file_tasks.h"
#include "common_test_dir.h"
#include "platform/async/virtual_scheduler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstring>
#include <fstream>

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Reads the bytes unchanged, with no line-ending translation. A file that cannot be opened reads
// as an empty string, just like an empty file, so existence has to be checked separately where it
// matters.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The 100-byte header of an SQLite file with the given user_version (enough for the version check).
std::string sqliteHeader(int userVersion) {
  // Starts as 100 zero bytes, so every field not set below reads as zero.
  std::string header(100, '\0');
  // The magic is 15 characters plus a NUL, and all 16 bytes belong to it, which is why the count
  // is given instead of copying up to the terminator.
  std::memcpy(header.data(), "SQLite format 3\0", 16);
  // SQLite keeps user_version at offset 60 as four bytes, highest first. For 22 they are 0, 0, 0
  // and 22.
  header[60] = static_cast<char>((userVersion >> 24) & 0xFF);
  header[61] = static_cast<char>((userVersion >> 16) & 0xFF);
  header[62] = static_cast<char>((userVersion >> 8) & 0xFF);
  header[63] = static_cast<char>(userVersion & 0xFF);
  return header;
}

// For a symlink entry, bytes holds the link's target, as zip stores it, and not file content.
struct RawEntry {
  std::string name;
  std::string bytes;
  bool symlink = false;
};

// Writes an archive entry by entry, as a hostile tool could.
void writeRawZip(const fs::path& path, const std::vector<RawEntry>& entries) {
  // The ASSERT macros return from this helper only, so after a failure here the calling test still
  // runs on, already marked as failed.
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& entry : entries) {
    // The final 0 tells libzip not to free the buffer. It reads the bytes only when the archive is
    // closed, so entries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
    if (entry.symlink) {
      // For Unix entries the file mode sits in the upper 16 bits of the external attributes, hence
      // the shift. S_IFLNK there is what turns a plain entry into a link.
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
  }
  // Closing is what writes the archive to disk, so errors in the sources or the target path show
  // up here.
  ASSERT_EQ(zip_close(archive), 0);
}

// A small data folder with one profile, one script, two rule providers and a database snapshot.
// home is initialised from dir.path, so dir has to stay declared before it.
struct DataDir {
  TempDir dir;
  fs::path home = dir.path / "home";
  DataDir() {
    safeWriteAsString(home / "profiles" / "1.yaml", "proxies: []\n");
    safeWriteAsString(home / "scripts" / "7.js", "const main = c => c;\n");
    safeWriteAsString(home / "providers" / "rules" / "local.yaml", "payload: [a]\n");
    safeWriteAsString(home / "providers" / "rules" / "remote.yaml", "payload: [r]\n");
    safeWriteAsString(dir.path / "snapshot.sqlite", sqliteHeader(22));
  }
  // Lists more than the archive will hold: profile 2 has no file on disk, and remote.yaml exists
  // but has a URL. The round-trip test relies on both being absent after a restore.
  BackupRequest request(const fs::path& archive) const {
    // The ordered type keeps insertion order, so currentProfileId comes before version and the
    // restored text can be compared literally.
    nlohmann::ordered_json config = {{"currentProfileId", 1}, {"version", 1}};
    const auto entries =
        BackupEntries::of({1, 2}, {{"", "local.yaml"}, {"https://r", "remote.yaml"}}, {7});
    return {archive, config, dir.path / "snapshot.sqlite", entries, home};
  }
};

TEST(BackupEntries, OrderAndRemoteProvidersLeftOut) {
  // Order is profiles, then scripts, then providers, each group in the order given. Provider b has
  // a URL and is dropped; a and c have none and are kept.
  EXPECT_EQ(BackupEntries::of({3, 4}, {{"", "a"}, {"http://x", "b"}, {"", "c"}}, {9}),
            (std::vector<std::string>{"profiles/3.yaml", "profiles/4.yaml", "scripts/9.js",
                                      "providers/rules/a", "providers/rules/c"}));
}

TEST(BackupEntries, SafeRelativePaths) {
  // Only plain relative paths with non-empty segments pass. "a/../../x" is refused because it
  // climbs above its start, and "a/" because it ends in an empty segment. The NUL case needs the
  // explicit length 3, or the string would end after "a".
  const std::vector<std::pair<std::string, bool>> cases = {{"profiles/1.yaml", true},
                                                           {"config.json", true},
                                                           {"", false},
                                                           {"/etc/passwd", false},
                                                           {"../x", false},
                                                           {"a/../../x", false},
                                                           {"a//b", false},
                                                           {"./a", false},
                                                           {"a\\..\\b", false},
                                                           {std::string("a\0b", 3), false},
                                                           {"a/", false}};
  for (const auto& [path, ok] : cases)
    EXPECT_EQ(BackupEntries::isSafeRelativePath(path), ok) << path;
}

TEST(BackupArchive, RoundTripsADataDirectory) {
  DataDir data;
  const fs::path archive = data.dir.path / "backup.zip";
  writeBackupArchive(data.request(archive));

  const fs::path staging = data.dir.path / "staging";
  const StagedBackup staged = readBackupArchive({archive, staging});
  EXPECT_EQ(staged.version, 1);
  EXPECT_EQ(staged.configMap.dump(), R"({"currentProfileId":1,"version":1})");  // key order kept
  ASSERT_TRUE(staged.databasePath);
  EXPECT_EQ(staged.schemaVersion, 22);
  // The database must come back byte for byte, not merely with the right version.
  EXPECT_EQ(slurp(*staged.databasePath), sqliteHeader(22));
  for (const std::string entry :
       {"profiles/1.yaml", "scripts/7.js", "providers/rules/local.yaml"}) {
    const auto file = staged.stagedFile(entry);
    ASSERT_TRUE(file) << entry;
    EXPECT_EQ(slurp(*file), slurp(data.home / entry));
  }
  EXPECT_FALSE(staged.stagedFile("profiles/2.yaml"));  // a custom profile without a file
  // Its file does exist in the data folder, so its absence here shows that the URL kept it out of
  // the archive.
  EXPECT_FALSE(staged.stagedFile("providers/rules/remote.yaml"));
  // From the staging folder this path leads to a real file in the data folder next to it, so a
  // mere existence check would find it. The lookup has to reject the path itself.
  EXPECT_FALSE(staged.stagedFile("../home/profiles/1.yaml"));
  struct stat st {};
  ::stat(staged.stagedFile("scripts/7.js")->c_str(), &st);
  // The mask drops the file type bits. What is left must be read and write for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(BackupArchive, TasksRunOnWorkers) {
  async::VirtualScheduler scheduler;
  DataDir data;
  const fs::path archive = data.dir.path / "backup.zip";
  // The task is handed to the virtual scheduler, and its outcome is read only after runUntilIdle
  // has carried out the queued work.
  auto written = backupTask(data.request(archive));
  scheduler.runUntilIdle();
  ASSERT_TRUE(written.hasValue());
  // The callback turns the staged backup into the task's result, here the config text, so the
  // future carries a string and not the staged backup.
  auto restored =
      restoreTask<std::string>({archive, data.dir.path / "staging"},
                               std::function<std::string(const StagedBackup&)>(
                                   [](const StagedBackup& s) { return s.configMap.dump(); }));
  scheduler.runUntilIdle();
  ASSERT_TRUE(restored.hasValue());
  EXPECT_EQ(restored.value(), R"({"currentProfileId":1,"version":1})");
  auto text = readTextFileTask(data.home / "scripts" / "7.js");
  auto missing = readTextFileTask(data.home / "none");
  scheduler.runUntilIdle();
  EXPECT_EQ(text.value(), std::optional<std::string>("const main = c => c;\n"));
  // A missing file is an ordinary result, an empty optional, and does not fail the future.
  EXPECT_EQ(missing.value(), std::nullopt);
}

TEST(BackupArchive, WriterFailureLeavesNoPartialArchive) {
  DataDir data;
  auto request = data.request(data.dir.path / "backup.zip");
  // The snapshot is required, unlike profile files, which may be absent. Pointing it at nothing
  // makes the writer fail, and the target name must then not exist.
  request.databaseSnapshotPath = data.dir.path / "no-snapshot";
  EXPECT_THROW(writeBackupArchive(request), std::runtime_error);
  EXPECT_FALSE(fs::exists(data.dir.path / "backup.zip"));
}

// Returns the reason a restore was refused. An exception of another type passes through and fails
// the test, while an accepted archive is recorded as a failure before the placeholder value is
// returned.
BackupFailure failureOf(const fs::path& archive, const fs::path& staging,
                        RestoreLimits limits = {}) {
  try {
    readBackupArchive({archive, staging, limits});
  } catch (const BackupException& e) {
    return e.failure();
  }
  ADD_FAILURE() << "archive accepted";
  return BackupFailure::invalid;
}

TEST(BackupArchive, VersionRules) {
  TempDir dir;
  // An empty failure means the archive must be accepted. Only then are version and database
  // compared, so refused rows leave them at their defaults.
  struct Case {
    std::string name;
    std::vector<RawEntry> entries;
    std::optional<BackupFailure> failure;
    int version = 0;
    bool database = false;
  };
  // The accepted range is bounded from both sides: schema 21 is older and passes, 23 is refused as
  // newer, and data version 2 is refused while 1 passes. A config without a version counts as 0,
  // but a version of the wrong type is invalid.
  const std::vector<Case> cases = {
      {"current",
       {{"config.json", R"({"version":1})"}, {"database.sqlite", sqliteHeader(21)}},
       {},
       1,
       true},
      {"no database", {{"config.json", R"({"version":1})"}}, {}, 1, false},
      {"legacy", {{"config.json", R"({"appSetting":{}})"}}, {}, 0, false},
      {"newer data", {{"config.json", R"({"version":2})"}}, BackupFailure::newerVersion},
      {"newer schema",
       {{"config.json", R"({"version":1})"}, {"database.sqlite", sqliteHeader(23)}},
       BackupFailure::newerVersion},
      {"text version", {{"config.json", R"({"version":"1"})"}}, BackupFailure::invalid},
      {"no config", {{"database.sqlite", sqliteHeader(22)}}, BackupFailure::invalid},
      {"config not json", {{"config.json", "{nope"}}, BackupFailure::invalid},
      {"config a list", {{"config.json", "[1]"}}, BackupFailure::invalid},
      {"database garbage",
       {{"config.json", R"({"version":1})"}, {"database.sqlite", "garbage"}},
       BackupFailure::invalid},
  };
  int n = 0;
  for (const auto& c : cases) {
    const fs::path archive = dir.path / (std::to_string(n) + ".zip");
    // The increment comes after the archive name is built, so 0.zip is unpacked into staging0 and
    // each case gets a folder of its own.
    const fs::path staging = dir.path / ("staging" + std::to_string(n++));
    writeRawZip(archive, c.entries);
    if (c.failure) {
      EXPECT_EQ(failureOf(archive, staging), *c.failure) << c.name;
      continue;
    }
    const auto staged = readBackupArchive({archive, staging});
    EXPECT_EQ(staged.version, c.version) << c.name;
    EXPECT_EQ(staged.databasePath.has_value(), c.database) << c.name;
  }
}

TEST(BackupArchive, LegacySettingsAreConvertedLikeStartUp) {
  TempDir dir;
  const fs::path archive = dir.path / "legacy.zip";
  // With no version key the config is read as version 0, and its clashConfig key is renamed to
  // patchClashConfig with the value untouched.
  writeRawZip(archive,
              {{"config.json", R"({"currentProfileId":3,"clashConfig":{"mode":"global"}})"}});
  const auto staged = readBackupArchive({archive, dir.path / "staging"});
  EXPECT_EQ(staged.version, 0);
  EXPECT_EQ(staged.configMap.dump(),
            R"({"currentProfileId":3,"patchClashConfig":{"mode":"global"}})");

  // Today's layout in an unversioned archive stays as it is.
  const fs::path current = dir.path / "current.zip";
  // The new key is already present here, so the old one is neither moved over it nor removed.
  writeRawZip(current,
              {{"config.json", R"({"patchClashConfig":{"mode":"rule"},"clashConfig":{}})"}});
  const auto kept = readBackupArchive({current, dir.path / "staging2"});
  EXPECT_EQ(kept.configMap.dump(), R"({"patchClashConfig":{"mode":"rule"},"clashConfig":{}})");
}

TEST(BackupArchive, HostileArchivesAreRefusedAndWriteNothingOutside) {
  TempDir dir;
  const std::string config = R"({"version":1})";
  // Each archive carries a good config, so only the second part can cause the refusal. In the last
  // case "profiles" is first a file and then needed as a folder.
  const std::vector<std::pair<std::string, std::vector<RawEntry>>> cases = {
      {"parent", {{"config.json", config}, {"../escaped", "x"}}},
      {"nested parent", {{"config.json", config}, {"profiles/../../escaped", "x"}}},
      {"absolute", {{"config.json", config}, {"/tmp/escaped-tw-common", "x"}}},
      {"link", {{"config.json", config}, {"profiles/1.yaml", "../../escaped", true}}},
      {"file then folder", {{"config.json", config}, {"profiles", "x"}, {"profiles/1.yaml", "y"}}},
  };
  int n = 0;
  for (const auto& [name, entries] : cases) {
    const fs::path archive = dir.path / (std::to_string(n) + ".zip");
    // The extra "work" level keeps escapes inside the temporary folder: from work/staging0,
    // "../escaped" would land at work/escaped. The checks after the loop look there and one level
    // higher.
    const fs::path staging = dir.path / "work" / ("staging" + std::to_string(n++));
    writeRawZip(archive, entries);
    EXPECT_EQ(failureOf(archive, staging), BackupFailure::invalid) << name;
  }
  EXPECT_FALSE(fs::exists(dir.path / "escaped"));
  EXPECT_FALSE(fs::exists(dir.path / "work" / "escaped"));
  EXPECT_FALSE(fs::exists("/tmp/escaped-tw-common"));
}

// Profile text as a subscription serves it: it inflates a few times over, not a thousand.
std::string profileText(std::size_t bytes) {
  std::string out;
  // The fixed seed gives the same text on every run, and the unsigned arithmetic wraps without
  // overflow trouble. The changing numbers keep the text from compressing too well.
  uint32_t seed = 7;
  while (out.size() < bytes) {
    seed = seed * 1103515245 + 12345;
    out += "  - DOMAIN-SUFFIX," + std::to_string(seed) + ".example,Proxy\n";
  }
  // The loop ends on a whole line and may overshoot, so the last line is cut to give exactly the
  // requested size.
  out.resize(bytes);
  return out;
}

// Adds up the regular files at any depth. A folder that does not exist counts as 0, because the
// error code overload then yields an empty range.
uintmax_t stagedBytes(const fs::path& staging) {
  uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(staging, ec))
    if (entry.is_regular_file()) total += entry.file_size();
  return total;
}

TEST(BackupArchive, SizeCapsStopBombsAsTheyInflate) {
  TempDir dir;
  const fs::path archive = dir.path / "profile.zip";
  writeRawZip(archive,
              {{"config.json", R"({"version":1})"}, {"profiles/1.yaml", profileText(4 << 20)}});
  struct Case {
    const char* what;
    RestoreLimits limits;
  };
  // Each set of limits lowers one cap and leaves the others at their defaults. The 4 MiB profile
  // exceeds both the 1 MiB entry cap and the 2 MiB total cap, and the two entries exceed a count
  // of 1.
  RestoreLimits entryCap, totalCap, countCap;
  entryCap.maxEntryBytes = 1 << 20;
  totalCap.maxTotalBytes = 2 << 20;
  countCap.maxEntries = 1;
  for (const Case& c : {Case{"entry", entryCap}, Case{"total", totalCap}, Case{"count", countCap}})
    EXPECT_EQ(failureOf(archive, dir.path / c.what, c.limits), BackupFailure::tooLarge) << c.what;
  // The same archive passes under the default limits, so the refusals above come from the lowered
  // caps and not from its content.
  EXPECT_NO_THROW(readBackupArchive({archive, dir.path / "real"}));

  // 64 MiB of one letter in some 64 KiB: stopped once it passes what its stored size can
  // honestly inflate to, with no more than that staged.
  const fs::path bomb = dir.path / "bomb.zip";
  writeRawZip(
      bomb, {{"config.json", R"({"version":1})"}, {"profiles/1.yaml", std::string(64 << 20, 'a')}});
  // Makes sure the archive really is small; otherwise the bound checked below could be too loose
  // to show anything.
  ASSERT_LT(fs::file_size(bomb), uintmax_t{1} << 20);
  EXPECT_EQ(failureOf(bomb, dir.path / "bomb"), BackupFailure::tooLarge);
  const RestoreLimits defaults;
  // The bound uses the size of the whole archive, slightly more than the stored size of the entry
  // alone, so it leaves a little room.
  EXPECT_LE(stagedBytes(dir.path / "bomb"),
            fs::file_size(bomb) * defaults.maxEntryRatio + defaults.ratioAllowanceBytes);
}

TEST(BackupArchive, NotAZip) {
  TempDir dir;
  // Begins with the two letters of a zip signature but has no archive structure behind them.
  safeWriteAsString(dir.path / "x.zip", "PK but not really");
  EXPECT_EQ(failureOf(dir.path / "x.zip", dir.path / "s"), BackupFailure::invalid);
  // A missing archive is reported the same way as a damaged one.
  EXPECT_EQ(failureOf(dir.path / "missing.zip", dir.path / "s2"), BackupFailure::invalid);
}

}  // namespace
}  // namespace tw
