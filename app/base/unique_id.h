// Small identifiers and keys: uniqueId, random texts, the delay-test key, the run's socket path.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tw {

// The current time in microseconds followed by 8 random lower-case letters.
std::string uniqueId();

// 20 to 200 characters, each with equal chance one of a-z A-Z 0-9 or an ideograph U+4E00..U+9FA5
// (UTF-8).
std::string generateRandomString();

// The test URL, one NUL character, the proxy name.
std::string delayTestKey(std::string_view testUrl, std::string_view proxyName);

// The folder of the core's socket: $XDG_RUNTIME_DIR when it is a folder of this user that
// nobody else may enter, else the (owner-only) data folder, or a fresh owner-only folder in /tmp
// when neither leaves room for the socket's name. Never a name in a shared folder that another
// user could take first.
std::filesystem::path coreSocketFolder(const std::filesystem::path& dataDir);
// Removes the fresh folders coreSocketFolder made that are empty again (the core closed).
void removeFreshSocketFolders();

// The binder makes the socket at path + ".XXXXXX/s" and moves it into place: that name must fit
// a socket address too.
inline constexpr size_t kSocketStagingExtra = 9;
// Whether every socket name of `folder`, and its staging name, fits a Unix socket address.
bool socketNameFits(const std::filesystem::path& folder);
// Whether the socket `path`, and its staging name, fits a Unix socket address.
bool socketPathFits(const std::string& path);
// Whether `path` is an absolute folder of this user that nobody else may enter.
bool privateFolder(const char* path);

// folder + "/TarnwickSocket_" + a random 0..9999 + ".sock" with the folder of
// coreSocketFolder(dataDir), drawn once per run (later calls return the first path); a path a
// foreign file or a live server holds is drawn again, up to kSocketPathDraws times.
const std::string& unixSocketPath(const std::filesystem::path& dataDir);

inline constexpr int kSocketPathDraws = 64;
// folder + "/TarnwickSocket_" + number + ".sock".
std::string socketPathFor(const std::filesystem::path& folder, int number);
// Free, or a stale socket of this user that binding may replace.
bool socketPathUsable(const std::string& path);
// The first drawn path that is usable, within `attempts` draws; else the last one drawn.
std::string drawSocketPath(const std::filesystem::path& folder, const std::function<int()>& draw,
                           const std::function<bool(const std::string&)>& usable, int attempts);

// ms x budgetFactor milliseconds plus 5 seconds.
std::chrono::milliseconds coreGuardFor(int64_t milliseconds, int64_t budgetFactor = 2);

}  // namespace tw
