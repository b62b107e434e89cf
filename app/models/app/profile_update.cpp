/*
 * Brings new content into a profile's file and returns an updated copy of the profile.
 * updateProfile() takes the content from the gateway fetch or from a download, whose headers also
 * give a label and subscription details, and both roads end in saveProfileFile(). There the bytes
 * are staged, checked and only then stored, with file work on a worker. The profile passed in is
 * never changed, so a caller must keep the returned copy. Failures travel through the returned
 * future, and sweepStagingFiles() clears leftovers of earlier runs.
 */
#include "models/app/profile_update.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <QByteArray>
#include <QUrl>

#include "base/app_path.h"
#include "base/capped_inflate.h"
#include "base/file_ext.h"
#include "base/message_exception.h"
#include "base/text_ext.h"
#include "base/unique_id.h"
#include "models/app/text_util.h"
#include "platform/async/worker_pool.h"

namespace tw {
namespace detail {

std::optional<std::string> singleHeader(
    const std::vector<std::pair<std::string, std::string>>& headers, std::string_view name) {
  std::optional<std::string> found;
  const std::string wanted = toLowerAscii(name);
  for (const auto& [key, value] : headers) {
    if (toLowerAscii(key) != wanted) continue;
    // A repeated header fails even when both values are equal, since no value is picked over
    // another.
    if (found) throw std::runtime_error("More than one value for header " + wanted);
    found = value;
  }
  return found;
}

namespace {

// The value of one parameter of a header ("a; name=value; ..."), quotes removed.
std::optional<std::string> headerParameter(const std::string& header, std::string_view name) {
  size_t pos = 0;
  while (pos <= header.size()) {
    size_t semi = header.find(';', pos);
    std::string piece =
        header.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos);
    const size_t eq = piece.find('=');
    // Only the header's side is lower-cased, so `name` must be passed in lower case.
    if (eq != std::string::npos && toLowerAscii(trimmed(piece.substr(0, eq))) == name) {
      std::string value = trimmed(piece.substr(eq + 1));
      // The size test keeps a lone quote from being taken as both the opening and the closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return value;
    }
    if (semi == std::string::npos) break;
    pos = semi + 1;
  }
  return std::nullopt;
}

// Cuts at the last slash of either kind, so "../a/b.yaml" gives "b.yaml". The unsigned char
// matters: bytes from 0x80 up, as in UTF-8 names, would be negative where char is signed and would
// be dropped as control characters.
std::string plainFileName(std::string name) {
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  std::string out;
  for (unsigned char c : name)
    if (c >= 0x20 && c != 0x7f) out += static_cast<char>(c);
  out = trimmed(out);
  if (out == "." || out == "..") return {};
  return out;
}

}  // namespace

std::optional<std::string> fileNameForDisposition(const std::optional<std::string>& header) {
  if (!header) return std::nullopt;
  std::optional<std::string> name;
  // The extended form wins: "UTF-8''a%20b.yaml" gives "a b.yaml". Without the two quotes the plain
  // "filename" is used. Decoding comes before plainFileName(), so a slash written as %2F is cut
  // off too.
  if (auto extended = headerParameter(*header, "filename*")) {
    const size_t quotes = extended->find("''");
    if (quotes != std::string::npos) {
      name = QUrl::fromPercentEncoding(QByteArray::fromStdString(extended->substr(quotes + 2)))
                 .toStdString();
    }
  }
  if (!name) name = headerParameter(*header, "filename");
  if (!name) return std::nullopt;
  std::string plain = plainFileName(*name);
  if (plain.empty()) return std::nullopt;
  return plain;
}

std::string decompressUnlabeled(const std::string& bytes, size_t maxOutput) {
  const auto b0 = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
  const auto b1 = bytes.size() < 2 ? 0 : static_cast<unsigned char>(bytes[1]);
  std::optional<std::string> out;
  // gzip is known by its two magic bytes. zlib needs 0x78 first and a big-endian byte pair
  // divisible by 31: 0x78 0x9c is 30876, or 31 × 996. The second test keeps most text that merely
  // starts with "x" from being inflated.
  if (bytes.size() > 1 && b0 == 0x1f && b1 == 0x8b)
    out = inflateCapped(bytes, InflateFormat::gzip, maxOutput);
  else if (bytes.size() > 1 && b0 == 0x78 && ((b0 << 8) | b1) % 31 == 0)
    out = inflateCapped(bytes, InflateFormat::zlib, maxOutput);
  // An empty result from the inflater also falls back to the bytes as they came.
  return out ? std::move(*out) : bytes;
}

}  // namespace detail

namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::filesystem::path profileFile(const AppPath& paths, const Profile& profile, bool create) {
  const auto file = paths.getProfilePath(std::to_string(profile.id));
  std::error_code ec;
  if (create && !std::filesystem::exists(file, ec)) safeWriteAsBytes(file, {});
  return file;
}

std::filesystem::path stagingFilePath(const AppPath& paths, const Profile& profile) {
  return paths.profilesPath() /
         (std::to_string(profile.id) + ".yaml." + uniqueId() + std::string(kStagingSuffix));
}

void sweepStagingFiles(const AppPath& paths) {
  // A folder that cannot be opened sets `ec`, which ends the loop quietly instead of throwing.
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(paths.profilesPath(), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The last test requires digits alone before ".yaml.": "42.yaml.k7.tmp" is removed, while
    // "42.yaml" and "a42.yaml.k7.tmp" stay.
    const size_t dot = name.find(".yaml.");
    if (dot == std::string::npos || dot == 0 || !name.ends_with(kStagingSuffix) ||
        name.find_first_not_of("0123456789") != dot)
      continue;
    // Never followed: a link is removed as the name it is.
    if (it->is_symlink(ec) || it->is_regular_file(ec)) safeDelete(it->path());
  }
}

async::Future<Profile> saveProfileFile(const ProfileUpdateContext& ctx, const Profile& profile,
                                       SharedText bytes) {
  // Subscriptions carry credentials: the staging file is created exclusively and owner-only,
  // under a name nobody can guess or plant in advance, beside the profile in the private data
  // folder (never the shared temporary folder, where a kill would leave a readable copy).
  // Profiles run to many megabytes, so the file work happens on a worker and the UI thread only
  // waits for it.
  const std::filesystem::path temp = stagingFilePath(*ctx.paths, profile);
  // The steps below run after this call has returned, so they hold copies and not `ctx`. The
  // AppPath itself is not copied and must outlive the future.
  const AppPath* paths = ctx.paths;
  const ProfileCheck check = ctx.check;
  // Only a file this call made is removed afterwards.
  auto created = std::make_shared<std::atomic<bool>>(false);
  return async::WorkerPool::shared()
      .run([temp, created, bytes = std::move(bytes)] {
        createPrivateDirectories(temp.parent_path());
        createPrivateFile(temp, *bytes);
        created->store(true);
      })
      .then([check, temp, profile] { return check(temp.string(), profile.ageSecretKey); })
      .then([paths, profile, temp](const std::string& error) {
        // Throwing here skips the write, so a refused download never touches the profile file.
        if (!error.empty()) throw MessageException(error);
        return async::WorkerPool::shared().run([paths, profile, temp] {
          // The check may have rewritten the file; what it holds now is what is stored. Written
          // beside the profile file and renamed over it, so a failure never leaves it half done.
          writeAsStringAtomically(profileFile(*paths, profile, false), readAll(temp));
          Profile out = profile;
          // Stamped after the write, so a failed save yields no profile with a new date.
          out.lastUpdateDate = Timestamp::now();
          return out;
        });
      })
      .whenComplete([temp, created] {
        if (created->load()) safeDelete(temp);
      });
}

async::Future<Profile> updateProfile(const ProfileUpdateContext& ctx, const Profile& profile,
                                     const ProfileFetch& fetch) {
  if (fetch) {
    return fetch().then([ctx, profile](const ProfileFetchResult& answer) -> async::Future<Profile> {
      // Unchanged content moves only the update date; an interval or user info in the same answer
      // is not applied.
      if (!answer.bytes) {
        Profile out = profile;
        out.lastUpdateDate = Timestamp::now();
        return async::makeReadyFuture(std::move(out));
      }
      Profile next = profile;
      next.subscriptionInfo = SubscriptionInfo::formHString(answer.userinfo);
      if (answer.updateInterval) next.autoUpdateDuration = answer.updateInterval->count();
      return saveProfileFile(ctx, next, *answer.bytes);
    });
  }
  return ctx.download(profile.url)
      .then([ctx, profile](const ProfileDownload& response) -> async::Future<Profile> {
        // A repeated header throws here and fails the future before anything is staged.
        const auto disposition = detail::singleHeader(response.headers, "content-disposition");
        const auto userinfo = detail::singleHeader(response.headers, "subscription-userinfo");
        const auto fileName = detail::fileNameForDisposition(disposition);
        Profile next = profile;
        // The profile's present label is offered first, then the server's file name, then the
        // default label.
        next.label = takeFirstValid(profile.label, {fileName, profile.defaultLabel()});
        next.subscriptionInfo = SubscriptionInfo::formHString(userinfo);
        // Inflating can be heavy, so it runs on a worker. Only downloads take this step; gateway
        // bytes are saved as they came.
        return async::WorkerPool::shared()
            .run([body = response.body.value_or(SharedText())] {
              return SharedText(detail::decompressUnlabeled(*body));
            })
            .then(
                [ctx, next](const SharedText& bytes) { return saveProfileFile(ctx, next, bytes); });
      });
}

async::Future<std::optional<Profile>> checkAndUpdateAndCopy(const ProfileUpdateContext& ctx,
                                                            const Profile& profile,
                                                            const ProfileFetch& fetch) {
  std::error_code ec;
  // `create` must be false: otherwise the lookup would make an empty file and the profile would
  // never be downloaded. If the test itself fails, `exists` is false and a `url` profile is
  // updated.
  const bool exists = std::filesystem::exists(profileFile(*ctx.paths, profile, false), ec);
  if (profile.type != ProfileType::url || exists)
    return async::makeReadyFuture(std::optional<Profile>());
  return updateProfile(ctx, profile, fetch).then([](const Profile& p) {
    return std::optional<Profile>(p);
  });
}

}  // namespace tw
