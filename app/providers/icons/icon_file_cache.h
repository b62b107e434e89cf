// IconFileCache: remote icon files kept on disk between runs. A file is named by a hash of its URL
// and readable by the owner only; it goes stale after 30 days, at most 200 files and 32 MiB are
// kept, one icon is at most 1 MiB, and at most four downloads run at once.
#pragma once

#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/future.h"

namespace tw {

// No icon needs more: a larger one is refused as announced, or once that much has arrived.
inline constexpr std::size_t kMaxIconBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxIconCacheBytes = std::size_t{32} << 20;

class IconFileCache {
 public:
  struct Options {
    std::filesystem::path dir;
    std::chrono::hours staleAfter{24 * 30};
    std::size_t maxFiles = 200;
    std::size_t maxBytes = kMaxIconCacheBytes;  // the files' sizes summed
    std::size_t maxIconBytes = kMaxIconBytes;
    std::size_t maxDownloads = 4;
  };
  // Downloads one http(s) URL (the download client, which refuses any other scheme), failing
  // for a body past kMaxIconBytes; a larger one that arrives anyway is dropped here.
  using Fetch = std::function<async::Future<QByteArray>(const std::string& url)>;
  using Now = std::function<std::filesystem::file_time_type()>;

  IconFileCache(Options options, Fetch fetch, Now now = {});
  ~IconFileCache();

  // Emits the cached file when there is one, then, when there is none or it is stale, the
  // downloaded one, then ends. Failures end the stream silently (they are logged). Callbacks
  // run on the calling thread's scheduler.
  void read(const std::string& url, std::function<void(const QByteArray&)> onBytes,
            std::function<void()> onEnd);

  std::size_t downloadsRunning() const { return running_; }

 private:
  struct Download;
  void download(const std::string& url, std::function<void(std::optional<QByteArray>)> done);
  void startQueued();

  Options options_;
  Fetch fetch_;
  Now now_;
  std::size_t running_ = 0;
  std::deque<std::string> queue_;
  // One download per URL; later readers join it.
  std::map<std::string, std::vector<std::function<void(std::optional<QByteArray>)>>> waiting_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The URL as the log shows it: without user part, query or fragment.
std::string iconLogText(const std::string& url);

namespace detail {
// Written through a temporary file and a rename, mode 0600, in a folder of mode 0700; the
// oldest files beyond `maxFiles`, or beyond `maxBytes` summed, are removed (the new one last).
// False when it could not be written.
bool writeIconFile(const std::filesystem::path& dir, const std::string& name,
                   const QByteArray& bytes, std::size_t maxFiles,
                   std::size_t maxBytes = kMaxIconCacheBytes);
}  // namespace detail

}  // namespace tw
