// AppPath: the layout of the data directory and where the core program lies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tw {

// Every getter is a plain path join (no I/O) except the ensure* operations. The data directory
// is resolved once: TARNWICK_HOME when set, else $XDG_DATA_HOME/Tarnwick, else
// ~/.local/share/Tarnwick. Tests build their own AppPath over a folder of theirs.
class AppPath {
 public:
  using Path = std::filesystem::path;

  static constexpr const char* kDatabaseFile = "database.sqlite";
  static constexpr const char* kConfigFile = "config.yaml";
  static constexpr const char* kPreferencesFile = "shared_preferences.json";
  static constexpr const char* kLockFile = "tarnwick.lock";
  static constexpr const char* kCoreName = "TarnwickCore";

  explicit AppPath(std::optional<Path> homeDir = std::nullopt,
                   std::optional<Path> executableDir = std::nullopt,
                   std::optional<Path> tempDir = std::nullopt);

  const Path& homeDirPath() const { return homeDir_; }
  Path databasePath() const { return homeDir_ / kDatabaseFile; }
  Path configFilePath() const { return homeDir_ / kConfigFile; }
  Path sharedPreferencesPath() const { return homeDir_ / kPreferencesFile; }
  Path lockFilePath() const { return homeDir_ / kLockFile; }
  // Spilled core answers.
  Path responsesPath() const { return homeDir_ / "responses"; }
  // Geo data files lie directly in the data directory.
  Path geoFilePath(const std::string& fileName) const { return homeDir_ / fileName; }

  Path profilesPath() const { return homeDir_ / "profiles"; }
  Path getProfilePath(const std::string& id) const { return profilesPath() / (id + ".yaml"); }

  // Per-profile provider folders (named by the profile id) and the shared rule cache.
  Path getProvidersRootPath() const { return homeDir_ / "providers"; }
  Path getProvidersDirPath(const std::string& profileId) const {
    return getProvidersRootPath() / profileId;
  }
  Path providerCacheDirPath() const { return getProvidersRootPath() / "rules"; }
  Path getProviderCachePath(const std::string& fileName) const {
    return providerCacheDirPath() / fileName;
  }
  // Creates the profile's provider folder and the rule cache folder; throws on failure.
  void ensureProviderDirs(const std::string& profileId) const;

  Path scriptsPath() const { return homeDir_ / "scripts"; }
  Path getScriptPath(int64_t id) const { return scriptsPath() / (std::to_string(id) + ".js"); }
  Path getScriptPath(const std::string& id) const { return scriptsPath() / (id + ".js"); }

  // The owner-only folder of the user's TUN-capable copy of the core.
  Path grantedCoreDirPath() const { return homeDir_ / "tun-core"; }

  // The core program, next to the running executable (no extension on this platform).
  Path corePath() const { return executableDir_ / kCoreName; }
  const Path& executableDirPath() const { return executableDir_; }

  const Path& tempPath() const { return tempDir_; }
  // A fresh name in the temporary folder, "temp" + uniqueId; another on each call. Only a name:
  // open it with createPrivateFile (exclusive, owner-only) when it will hold private data.
  Path tempFilePath() const;

  static AppPath& instance();

 private:
  Path homeDir_;
  Path executableDir_;
  Path tempDir_;
};

inline AppPath& appPath() { return AppPath::instance(); }

}  // namespace tw
