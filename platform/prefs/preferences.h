// The application's named preferences (settings document, data versions, small records) over the
// store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/preferences_store.h"

namespace tw {

class Preferences {
 public:
  // Receives the warning lines of this class ("getConfigMap error ..."); the App routes them to
  // its logger, the default writes to stderr.
  using WarningSink = std::function<void(const std::string&)>;

  static constexpr const char* kConfigKey = "config";
  static constexpr const char* kVersionKey = "version";
  static constexpr const char* kUpgradeVersionKey = "upgrade_version";
  static constexpr const char* kAppliedConfigMd5Key = "applied_config_md5";
  static constexpr const char* kSystemDnsRecordKey = "system_dns_record";
  static constexpr const char* kDismissedNoticesKey = "dismissed_notices";
  // The file name of the store inside the data directory.
  static constexpr const char* kFileName = "shared_preferences.json";

  explicit Preferences(std::shared_ptr<prefs::PreferencesStore> store, WarningSink warn = {});
  // Opens (or starts) the store file `kFileName` in the data directory.
  static std::shared_ptr<Preferences> openIn(const std::filesystem::path& dataDir,
                                             WarningSink warn = {});

  // True when the store file opened; false for an unreadable or corrupt file.
  bool isInit() const;
  const prefs::PreferencesStore& store() const { return *store_; }
  const std::shared_ptr<prefs::PreferencesStore>& sharedStore() const { return store_; }

  // The settings document; none when absent, unavailable or not a JSON object (logged).
  std::optional<nlohmann::ordered_json> getConfigMap() const;
  // Stores the JSON text of any record with toJson(); false when the store is unavailable.
  template <class Record>
  bool saveConfig(const Record& config) {
    return saveConfigMap(config.toJson());
  }
  bool saveConfigMap(const nlohmann::ordered_json& document);

  // The data version of the stored layout (0 when absent).
  std::int64_t getVersion() const;
  bool setVersion(std::int64_t version);
  // The last numbered upgrade step applied to the stored settings (0 when absent).
  std::int64_t getUpgradeVersion() const;
  bool setUpgradeVersion(std::int64_t version);

  std::optional<std::string> getAppliedConfigMd5() const;
  bool setAppliedConfigMd5(const std::string& md5);

  // The system DNS record as its JSON map; none when absent or malformed (logged).
  std::optional<nlohmann::ordered_json> getSystemDnsRecordMap() const;
  bool saveSystemDnsRecordMap(const nlohmann::ordered_json& record);
  bool clearSystemDnsRecord();

  // Dismissed notice ids in stored order; empty when absent or unavailable.
  std::vector<std::string> getDismissedNotices() const;
  bool saveDismissedNotices(const std::vector<std::string>& ids);

  // Removes every stored preference.
  bool clearPreferences();

 private:
  void warn(const std::string& text) const;

  std::shared_ptr<prefs::PreferencesStore> store_;
  WarningSink warn_;
};

}  // namespace tw
