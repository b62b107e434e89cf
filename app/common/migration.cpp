/*
 * Turns stored preferences into the current Config at start-up, using two separate numbers: the
 * data version, which decides whether the document needs the legacy conversion, and the upgrade
 * version, which records the last numbered step applied. run() goes through them in that order,
 * because the steps work on a Config and the conversion is what produces one from an old document.
 * A store with nothing in it can skip run(): freshConfig() hands out the defaults and
 * recordFresh() writes them later. Problems that leave a usable Config are passed to warnLine; the
 * others end in a MigrationException.
 */
#include "common/migration.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace tw {
namespace {

void warnLine(const Migration::Hooks& hooks, const std::string& line) {
  if (hooks.warn) {
    hooks.warn(line);
  } else {
    std::cerr << "[APP] " << line << '\n';
  }
}

// Step 5: direct mode is retired; a stored direct mode routes by rules, and its hot keys go.
Config upgradeStep5(Config config) {
  if (config.patchClashConfig.mode == Mode::direct) config.patchClashConfig.mode = Mode::rule;
  auto& keys = config.hotKeyActions;
  keys.erase(
      std::remove_if(keys.begin(), keys.end(),
                     [](const HotKeyAction& a) { return a.action == HotAction::directMode; }),
      keys.end());
  return config;
}

}  // namespace

LegacyMigration migrateLegacyDocument(const std::optional<Json>& storedDocument) {
  LegacyMigration out;
  // An absent or non-object document gives an empty result, which run() turns into the default
  // settings.
  if (!storedDocument || !storedDocument->is_object()) return out;
  Json doc = *storedDocument;
  // The old key is moved only when the new one is absent. With both present, "patchClashConfig"
  // wins and "clashConfig" stays in the document untouched.
  if (!doc.contains("patchClashConfig") && doc.contains("clashConfig")) {
    doc["patchClashConfig"] = doc["clashConfig"];
    doc.erase("clashConfig");
  }
  out.document = std::move(doc);
  return out;
}

MigrationData migrateLegacyData(const std::optional<Json>& storedDocument) {
  MigrationData data;
  data.configMap = migrateLegacyDocument(storedDocument).document;
  return data;
}

LegacyMigrator legacyMigrator(RowRestorer restore, LegacyReader read) {
  return [restore = std::move(restore), read = std::move(read)](const std::optional<Json>& stored) {
    // Shared ownership lets restoreRows use the data after this call has returned, and keeps the
    // closure copyable as std::function requires, without copying the rows.
    auto data =
        std::make_shared<const MigrationData>(read ? read(stored) : migrateLegacyData(stored));
    LegacyMigration out;
    out.document = data->configMap;
    // Without a restorer or without rows restoreRows stays empty, and run() tests for that before
    // calling it.
    if (restore && !data->rowsEmpty()) out.restoreRows = [restore, data] { restore(*data); };
    return out;
  };
}

// Give the last step already applied: 4 still runs step 5, while 5 returns the record unchanged.
Config Migration::upgrade(Config config, int64_t fromVersion) {
  // Steps 1 to 4 make no change to the record; only step 5 does.
  if (fromVersion < 5) config = upgradeStep5(std::move(config));
  return config;
}

std::optional<Config> Migration::freshConfig(const Preferences& preferences) {
  // Version 0 alone is not enough: a document stored before versions existed also reads as 0 and
  // has to go through run().
  if (!preferences.isInit() || preferences.getVersion() != 0 || preferences.getConfigMap())
    return std::nullopt;
  return Config::realFromJson(nullptr);
}

void Migration::recordFresh(Preferences& preferences, const Config& config) {
  // A false return and a standard exception end the same way, in the throw below. The && chain
  // stops at the first failure, so the settings are not written unless both versions were.
  try {
    // The versions first: without the document the next start is a fresh one either way.
    if (preferences.setVersion(kDataVersion) && preferences.setUpgradeVersion(kUpgradeVersion) &&
        preferences.saveConfig(config))
      return;
  } catch (const std::exception&) {
  }
  throw MigrationException("Failed to save migrated preferences");
}

Config Migration::run(Preferences& preferences, const Hooks& hooks) {
  const int64_t version = preferences.getVersion();
  // Checked before anything is read or written, so data of a newer client stays as it was.
  if (version > kDataVersion) {
    throw MigrationException("Local data version " + std::to_string(version) + " is newer than " +
                             std::to_string(kDataVersion) + ".");
  }
  const std::optional<Json> stored = preferences.getConfigMap();
  std::optional<Config> config;
  bool legacy = version < kDataVersion;
  if (!legacy) {
    if (!stored) {
      config = Config::realFromJson(nullptr);
    } else if (stored->contains("proxiesStyle") && !stored->at("proxiesStyle").is_null()) {
      // The oldest layout: only a strict read proves it was already converted.
      try {
        config = Config::strictFromJson(*stored);
      } catch (const std::exception& e) {
        warnLine(hooks, std::string("migrating the settings of an older layout: ") + e.what());
        legacy = true;
      }
    } else {
      config = Config::realFromJson(&*stored);
    }
  }
  if (legacy) {
    // A caller can set the hook to an empty function; the built-in conversion then takes its
    // place.
    LegacyMigration converted =
        (hooks.legacy ? hooks.legacy : LegacyMigrator(migrateLegacyDocument))(stored);
    config = Config::realFromJson(converted.document ? &*converted.document : nullptr);
    // Rows go in before the version is raised: if this throws, the stored version and document are
    // unchanged and the next start converts again.
    if (converted.restoreRows) converted.restoreRows();
    try {
      preferences.saveConfig(*config);
      preferences.setVersion(kDataVersion);
    } catch (const std::exception& e) {
      warnLine(hooks, std::string("saving migrated preferences: ") + e.what());
      throw MigrationException("Failed to save migrated preferences");
    }
  }
  // This tests what was read at the beginning, so it also holds when the legacy branch has just
  // saved default settings.
  if (!stored) {
    // Nothing stored, nothing the steps could change: a fresh store starts past them, so a
    // later start does not apply them to settings made since.
    try {
      preferences.setUpgradeVersion(kUpgradeVersion);
    } catch (const std::exception& e) {
      warnLine(hooks, std::string("recording the upgrade version: ") + e.what());
    }
    return *config;
  }

  const int64_t applied = preferences.getUpgradeVersion();
  if (applied >= kUpgradeVersion) return *config;
  const Config upgraded = upgrade(*config, applied);
  try {
    // An unchanged config skips the save and only its step number is recorded. When a save is
    // refused, the number stays behind, so the next start tries again. For example, a stored
    // direct mode at step 4 becomes rule, differs from the stored config, and is saved before 5 is
    // recorded.
    if (!(upgraded == *config) && !preferences.saveConfig(upgraded)) return *config;
    preferences.setUpgradeVersion(kUpgradeVersion);
  } catch (const std::exception& e) {
    warnLine(hooks, std::string("saving upgraded preferences: ") + e.what());
    return *config;
  }
  return upgraded;
}

}  // namespace tw
