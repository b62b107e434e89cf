// The update road of a profile: download or gateway fetch, private temporary file, check, replace.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/capped_inflate.h"
#include "text/shared_text.h"
#include "models/app/profile.h"
#include "platform/async/future.h"

namespace tw {

class AppPath;

// What the download client answers: headers as received (names in any case) and the body.
struct ProfileDownload {
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<SharedText> body;
};
// Downloads a subscription URL; fails on network errors, time-outs and refused statuses.
using ProfileDownloader = std::function<async::Future<ProfileDownload>(const std::string& url)>;

// Checks the new content in the temporary file at `path` (and may rewrite it there): the empty
// text when acceptable, else the error text shown to the user.
using ProfileCheck = std::function<async::Future<std::string>(const std::string& path,
                                                              const std::string& ageSecretKey)>;

// The gateway's answer: no bytes means the content did not change.
struct ProfileFetchResult {
  std::optional<std::string> bytes;
  std::optional<std::chrono::microseconds> updateInterval;
  std::optional<std::string> userinfo;
};
using ProfileFetch = std::function<async::Future<ProfileFetchResult>()>;

// The services the road needs; the App passes its own, tests their fakes.
struct ProfileUpdateContext {
  const AppPath* paths = nullptr;
  ProfileDownloader download;
  ProfileCheck check;
};

// The profile's file; created empty (with its folders) when missing unless create is false.
std::filesystem::path profileFile(const AppPath& paths, const Profile& profile, bool create = true);

// A fresh staging name for a download of `profile`: "<id>.yaml.<unique>.tmp" beside the profile
// file, in the private data folder.
inline constexpr std::string_view kStagingSuffix = ".tmp";
std::filesystem::path stagingFilePath(const AppPath& paths, const Profile& profile);
// Removes the staging files a killed run left behind. At start, before any download.
void sweepStagingFiles(const AppPath& paths);

// Stores new content after the check accepts it: the bytes go to a private temporary file
// (exclusive, owner-only), the check runs on it, and the result replaces the profile file
// atomically. A refusing check fails with MessageException carrying its text; the profile
// file keeps its content and the temporary file is removed either way.
async::Future<Profile> saveProfileFile(const ProfileUpdateContext& ctx, const Profile& profile,
                                       SharedText bytes);
inline async::Future<Profile> saveProfileFile(const ProfileUpdateContext& ctx,
                                              const Profile& profile, std::string bytes) {
  return saveProfileFile(ctx, profile, SharedText(std::move(bytes)));
}

// Updates from the URL, or from `fetch` when given (the gateway's profile).
async::Future<Profile> updateProfile(const ProfileUpdateContext& ctx, const Profile& profile,
                                     const ProfileFetch& fetch = {});

// For a `url` profile without a file: update it; otherwise none and nothing is done.
async::Future<std::optional<Profile>> checkAndUpdateAndCopy(const ProfileUpdateContext& ctx,
                                                            const Profile& profile,
                                                            const ProfileFetch& fetch = {});

namespace detail {
// The one value of a header (case-insensitive name); none when absent. More than one fails.
std::optional<std::string> singleHeader(
    const std::vector<std::pair<std::string, std::string>>& headers, std::string_view name);
// The "filename*" (percent-decoded after "''") or "filename" parameter, reduced to a plain file
// name: no folders, no control characters, never "." or "..".
std::optional<std::string> fileNameForDisposition(const std::optional<std::string>& header);
// gzip- or zlib-decoded when the bytes carry such a header, else unchanged. Inflating is capped
// at the download's own limit, so a small hostile body cannot become a huge profile: past it,
// DownloadTooLargeException.
std::string decompressUnlabeled(const std::string& bytes, size_t maxOutput = kMaxDownloadBytes);
}  // namespace detail

}  // namespace tw
