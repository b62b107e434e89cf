// A small key-value store kept as one owner-only JSON file, rewritten atomically on each change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::prefs {

// A write of the store file failed; the in-memory values are rolled back.
class PreferencesWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PreferencesStore {
 public:
  // Reads the file when it exists. A file that cannot be read or is not a JSON object leaves the
  // store unavailable (isOpen false) and untouched on disk, so the user can decide what to do.
  // Temporary files a killed write left beside it are removed first.
  static std::shared_ptr<PreferencesStore> open(std::filesystem::path file);

  bool isOpen() const { return open_; }
  const std::filesystem::path& path() const { return path_; }
  // Why the store did not open; empty when it did.
  const std::string& openError() const { return openError_; }

  bool contains(const std::string& key) const;
  std::optional<std::string> getString(const std::string& key) const;
  std::optional<std::int64_t> getInt(const std::string& key) const;
  std::optional<bool> getBool(const std::string& key) const;
  std::optional<double> getDouble(const std::string& key) const;
  std::optional<std::vector<std::string>> getStringList(const std::string& key) const;

  // Setters return false when the store is unavailable and throw PreferencesWriteError when the
  // file cannot be written.
  bool setString(const std::string& key, const std::string& value);
  bool setInt(const std::string& key, std::int64_t value);
  bool setBool(const std::string& key, bool value);
  bool setDouble(const std::string& key, double value);
  bool setStringList(const std::string& key, const std::vector<std::string>& value);
  bool remove(const std::string& key);
  // Removes every key.
  bool clear();

 private:
  PreferencesStore(std::filesystem::path file, bool open, std::string error,
                   nlohmann::ordered_json values);
  bool put(const std::string& key, nlohmann::ordered_json value);
  void persistLocked() const;

  std::filesystem::path path_;
  bool open_ = false;
  std::string openError_;
  mutable std::mutex mutex_;
  nlohmann::ordered_json values_;
};

// Writes bytes to a private temporary file beside `file`, syncs it and renames it over `file`,
// so readers see the old content or the new one, never a torn file. The result is mode 0600.
void writeFileAtomically(const std::filesystem::path& file, const std::string& bytes);

}  // namespace tw::prefs
