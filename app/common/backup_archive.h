// Backup archive writer and reader: a ZIP of config.json, database.sqlite and the data files.
#pragma once

#include "common/backup_exception.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw {

struct BackupRequest {
  std::filesystem::path archivePath;
  nlohmann::ordered_json configMap;            // the settings map with "version"
  std::filesystem::path databaseSnapshotPath;  // written with VACUUM INTO by the caller
  std::vector<std::string> entries;            // BackupEntries, relative to homeDirPath
  std::filesystem::path homeDirPath;
};

// What a backup of this client can be: its files are downloads (at most 64 MiB each), scripts and
// one database. An archive as fetched is at most kMaxBackupArchiveBytes.
inline constexpr uint64_t kMaxBackupArchiveBytes = uint64_t{256} << 20;

// Caps that keep a hostile archive from filling the disk or the memory, counted on the bytes
// as they inflate (the sizes a header declares may lie).
struct RestoreLimits {
  uint64_t maxEntries = 100000;
  uint64_t maxEntryBytes = uint64_t{128} << 20;
  uint64_t maxTotalBytes = uint64_t{512} << 20;
  uint64_t maxConfigBytes = uint64_t{16} << 20;
  // Text and a database inflate a few times over; a bomb a thousand times. An entry may grow
  // to this many times its stored size, plus a small allowance.
  uint64_t maxEntryRatio = 100;
  uint64_t ratioAllowanceBytes = uint64_t{1} << 20;
};

struct RestoreRequest {
  RestoreRequest(std::filesystem::path archive, std::filesystem::path staging,
                 RestoreLimits caps = {})
      : archivePath(std::move(archive)), stagingDirPath(std::move(staging)), limits(caps) {}

  std::filesystem::path archivePath;
  std::filesystem::path stagingDirPath;  // created owner-only; must not hold entries yet
  int maxSchemaVersion = 22;             // the database schema this client reads
  RestoreLimits limits;
};

// What an extracted archive holds; the database step reads the lists from it.
struct StagedBackup {
  nlohmann::ordered_json configMap;
  int version = 0;  // 0: the legacy layout, 1: the current one
  std::filesystem::path stagingDir;
  std::optional<std::filesystem::path> databasePath;  // staged database.sqlite, when present
  std::optional<int> schemaVersion;                   // its user_version
  // The staged copy of a data-file entry, when the archive has it.
  std::optional<std::filesystem::path> stagedFile(const std::string& entry) const;
};

// Writes the archive (an existing file is replaced). The settings go in as "config.json", the
// snapshot as "database.sqlite", each entry that exists under the data directory under its
// path. A failure removes the partial archive and throws std::runtime_error.
void writeBackupArchive(const BackupRequest& request);

// Extracts safely into the staging folder and checks the versions. Throws BackupException:
// invalid (not a ZIP, an entry outside the folder, a link, no "config.json", a "version" that
// is not a number), tooLarge (a cap exceeded: extraction stops at once and the staged bytes
// stay within the caps) or newerVersion ("version" above 1, or a database schema above
// maxSchemaVersion).
StagedBackup readBackupArchive(const RestoreRequest& request);

// The schema version (user_version) of an SQLite file, read from its header; none when the
// file is not an SQLite database.
std::optional<int> sqliteUserVersion(const std::filesystem::path& database);

}  // namespace tw
