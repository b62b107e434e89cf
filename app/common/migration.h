// Migration: the start-up data migration that turns whatever is stored into the current Config.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "models/app/config.h"
#include "models/app/migration_data.h"
#include "platform/prefs/preferences.h"

namespace tw {

// The stored data cannot be migrated (newer than this client, or the converted settings could
// not be saved); start-up shows the text.
class MigrationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the legacy migration makes of data stored before version 1.
struct LegacyMigration {
  std::optional<Json> document;       // the settings document in today's layout; none for none
  std::function<void()> restoreRows;  // writes the converted database rows; may be empty
};
using LegacyMigrator = std::function<LegacyMigration(const std::optional<Json>& storedDocument)>;

// The built-in legacy conversion of the settings document: the older core-settings map
// "clashConfig" becomes "patchClashConfig". It has no database rows of its own; the database
// layer passes a migrator that also converts those.
LegacyMigration migrateLegacyDocument(const std::optional<Json>& storedDocument);

// The same conversion as the unit the restore step takes: the document, no rows.
MigrationData migrateLegacyData(const std::optional<Json>& storedDocument);

// Reads old data into a MigrationData; writes its rows into the database (the database layer
// passes it with its row converters, which this layer cannot link).
using LegacyReader = std::function<MigrationData(const std::optional<Json>& storedDocument)>;
using RowRestorer = std::function<void(const MigrationData& data)>;

// A migrator that reads with `read` and, when the data has rows, writes them with `restore`.
LegacyMigrator legacyMigrator(RowRestorer restore, LegacyReader read = migrateLegacyData);

class Migration {
 public:
  static constexpr int64_t kDataVersion = 1;
  static constexpr int64_t kUpgradeVersion = 5;

  struct Hooks {
    LegacyMigrator legacy = migrateLegacyDocument;
    std::function<void(const std::string&)> warn;  // warning lines; none: standard error
  };

  // Reads the stored settings and data version, converts older data, applies the numbered
  // upgrade steps not yet applied and saves what changed. Throws MigrationException.
  static Config run(Preferences& preferences, const Hooks& hooks);
  static Config run(Preferences& preferences) { return run(preferences, Hooks{}); }

  // A data folder that stores nothing yet starts from the default settings, which run() would
  // write at once; start-up reads them here and writes them with recordFresh, off the UI thread.
  // None once anything is stored, or when the store did not open.
  static std::optional<Config> freshConfig(const Preferences& preferences);
  // Writes a fresh folder's versions, then its settings, each file write atomic; a crash between
  // them leaves a folder the next start takes as fresh. Throws MigrationException.
  static void recordFresh(Preferences& preferences, const Config& config);

  // The numbered upgrade steps after `fromVersion`, in order; pure.
  static Config upgrade(Config config, int64_t fromVersion);
};

}  // namespace tw
