/*
 * Maps named settings onto keys of one shared PreferencesStore. JSON documents are kept as text
 * inside string entries: saving dumps them, and reading parses them again through decodeObject(),
 * with failures sent to warn(). Nothing is cached here, so each read reflects the store's current
 * values. The getters and setters test isInit() first and answer with none, 0, an empty list or
 * false when the store is unavailable, while a PreferencesWriteError from a store write passes
 * through to the caller.
 */
#include "platform/prefs/preferences.h"

#include <iostream>

namespace tw {
namespace {

// Sets error only on failure. Malformed text arrives there through the parser's exception, while
// valid JSON of another kind, such as [1], is turned down by the object test.
std::optional<nlohmann::ordered_json> decodeObject(const std::string& text, std::string& error) {
  try {
    auto value = nlohmann::ordered_json::parse(text);
    if (!value.is_object()) {
      error = "expected a JSON object";
      return std::nullopt;
    }
    return value;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace

Preferences::Preferences(std::shared_ptr<prefs::PreferencesStore> store, WarningSink warn)
    : store_(std::move(store)), warn_(std::move(warn)) {}

std::shared_ptr<Preferences> Preferences::openIn(const std::filesystem::path& dataDir,
                                                 WarningSink warn) {
  // A file that cannot be used still gives a non-null result; callers learn of it from isInit().
  return std::make_shared<Preferences>(prefs::PreferencesStore::open(dataDir / kFileName),
                                       std::move(warn));
}

// The null test covers a Preferences built without a store; store() has no such test and needs a
// non-null pointer.
bool Preferences::isInit() const { return store_ && store_->isOpen(); }

void Preferences::warn(const std::string& text) const {
  if (warn_) {
    warn_(text);
  } else {
    std::cerr << "[APP] " << text << '\n';
  }
}

std::optional<nlohmann::ordered_json> Preferences::getConfigMap() const {
  if (!isInit()) return std::nullopt;
  const auto text = store_->getString(kConfigKey);
  // An absent key gives no warning, and neither does an entry that is not a string, since
  // getString() reports both as none.
  if (!text) return std::nullopt;
  std::string error;
  auto value = decodeObject(*text, error);
  if (!value) warn("getConfigMap error " + error);
  return value;
}

bool Preferences::saveConfigMap(const nlohmann::ordered_json& document) {
  if (!isInit()) return false;
  // The document becomes one string value in the store file, so {"a":1} is written there as
  // "{\"a\":1}".
  return store_->setString(kConfigKey, document.dump());
}

std::int64_t Preferences::getVersion() const {
  if (!isInit()) return 0;
  // A result of 0 can mean an unavailable store, an absent key, a value that is not a number, or a
  // stored 0.
  return store_->getInt(kVersionKey).value_or(0);
}

bool Preferences::setVersion(std::int64_t version) {
  return isInit() && store_->setInt(kVersionKey, version);
}

std::int64_t Preferences::getUpgradeVersion() const {
  if (!isInit()) return 0;
  return store_->getInt(kUpgradeVersionKey).value_or(0);
}

bool Preferences::setUpgradeVersion(std::int64_t version) {
  return isInit() && store_->setInt(kUpgradeVersionKey, version);
}

std::optional<std::string> Preferences::getAppliedConfigMd5() const {
  if (!isInit()) return std::nullopt;
  return store_->getString(kAppliedConfigMd5Key);
}

bool Preferences::setAppliedConfigMd5(const std::string& md5) {
  return isInit() && store_->setString(kAppliedConfigMd5Key, md5);
}

std::optional<nlohmann::ordered_json> Preferences::getSystemDnsRecordMap() const {
  if (!isInit()) return std::nullopt;
  const auto text = store_->getString(kSystemDnsRecordKey);
  if (!text) return std::nullopt;
  std::string error;
  auto value = decodeObject(*text, error);
  if (!value) warn("getSystemDnsRecord error " + error);
  return value;
}

bool Preferences::saveSystemDnsRecordMap(const nlohmann::ordered_json& record) {
  return isInit() && store_->setString(kSystemDnsRecordKey, record.dump());
}

// Also true when there was no record, because remove() counts an absent key as done.
bool Preferences::clearSystemDnsRecord() { return isInit() && store_->remove(kSystemDnsRecordKey); }

std::vector<std::string> Preferences::getDismissedNotices() const {
  if (!isInit()) return {};
  // One item that is not a string makes getStringList() return none, so the whole list then reads
  // as empty.
  return store_->getStringList(kDismissedNoticesKey).value_or(std::vector<std::string>{});
}

bool Preferences::saveDismissedNotices(const std::vector<std::string>& ids) {
  return isInit() && store_->setStringList(kDismissedNoticesKey, ids);
}

// Empties the whole store, including keys that other holders of sharedStore() have written.
bool Preferences::clearPreferences() { return isInit() && store_->clear(); }

}  // namespace tw
