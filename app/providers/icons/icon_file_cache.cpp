/*
 * Serves remote icons from a disk folder and refreshes them over the network. read() looks at the
 * disk on a worker, hands over what it finds, and turns to download() when that file is absent or
 * stale; startQueued() then runs fetches within the limit, writes each result through
 * writeIconFile() and answers the waiting readers. The queue, the waiters and the running count
 * carry no lock, so they rely on read() and the continuations running on one scheduler.
 */
#include "providers/icons/icon_file_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <QUrl>

#include "base/common_print.h"
#include "common/icons/icon_text.h"
#include "platform/async/worker_pool.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

struct CachedFile {
  std::optional<QByteArray> bytes;
  bool stale = true;
};

// Returns no bytes and stale = true whenever the file cannot be used, which sends the caller on to
// a download. symlink_status does not follow links, so a link in the folder is not read as an
// icon.
CachedFile readCached(const fs::path& file, fs::file_time_type now, std::chrono::hours staleAfter,
                      std::size_t maxBytes) {
  CachedFile out;
  std::error_code ec;
  const auto written = fs::last_write_time(file, ec);
  if (ec || !fs::is_regular_file(fs::symlink_status(file, ec))) return out;
  // Left by an older run that kept any size: dropped unread, so it is fetched again within the cap.
  if (const auto size = fs::file_size(file, ec); ec || size > maxBytes) {
    fs::remove(file, ec);
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return out;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  out.bytes = QByteArray(data.data(), static_cast<qsizetype>(data.size()));
  // Strictly older: with 720 hours, a file written exactly 720 hours ago is still fresh.
  out.stale = now - written > staleAfter;
  return out;
}

}  // namespace

std::string iconLogText(const std::string& url) {
  // An address may carry a token in its query or user part; the log never shows either.
  return QUrl(QString::fromStdString(url))
      .toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
      .toStdString();
}

namespace detail {

bool writeIconFile(const fs::path& dir, const std::string& name, const QByteArray& bytes,
                   std::size_t maxFiles, std::size_t maxBytes) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return false;
  ::chmod(dir.c_str(), 0700);
  const fs::path target = dir / name;
  const fs::path temp = dir / (name + ".part");
  // O_NOFOLLOW makes the open fail on a link in the temporary's place, and O_TRUNC clears what an
  // interrupted write left. The mode given here counts only when the file is created, hence the
  // fchmod below.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  qsizetype done = 0;
  // write() may take only part of the buffer, so it is repeated from the first unwritten byte. An
  // error ends the loop, and the length check then discards the temporary and leaves an earlier
  // target untouched.
  while (done < bytes.size()) {
    const ssize_t n =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n <= 0) break;
    done += n;
  }
  ::close(fd);
  if (done != bytes.size() || ::rename(temp.c_str(), target.c_str()) != 0) {
    fs::remove(temp, ec);
    return false;
  }
  struct Kept {
    fs::file_time_type written;
    bool isNew;  // sorts last among equal times: the file just written goes last
    std::uintmax_t size;
    fs::path path;
  };
  std::vector<Kept> files;
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    // Temporaries are neither counted nor removed, since another worker may still be writing one.
    if (!entry.is_regular_file(ec) || entry.path().extension() == ".part") continue;
    const std::uintmax_t size = entry.file_size(ec);
    files.push_back(
        {entry.last_write_time(ec), entry.path() == target, ec ? 0 : size, entry.path()});
    total += files.back().size;
  }
  // Oldest first, with the file just written last whatever its timestamp; the path settles equal
  // times.
  std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) {
    return a.isNew != b.isNew       ? b.isNew
           : a.written != b.written ? a.written < b.written
                                    : a.path < b.path;
  });
  std::size_t count = files.size();
  for (const Kept& file : files) {
    // Both limits must hold to stop. With 200 files allowed and 202 present the two oldest go, and
    // more follow while the sum is over maxBytes. The new file ends the loop, so it stays even
    // when it alone exceeds the limit.
    if (count <= maxFiles && total <= maxBytes) break;
    if (file.isNew) break;
    fs::remove(file.path, ec);
    --count;
    total -= file.size;
  }
  return true;
}

}  // namespace detail

IconFileCache::IconFileCache(Options options, Fetch fetch, Now now)
    : options_(std::move(options)), fetch_(std::move(fetch)), now_(std::move(now)) {
  if (!now_) now_ = [] { return fs::file_time_type::clock::now(); };
}

IconFileCache::~IconFileCache() { *alive_ = false; }

void IconFileCache::read(const std::string& url, std::function<void(const QByteArray&)> onBytes,
                         std::function<void()> onEnd) {
  if (iconTextKind(url) != IconTextKind::remote) {
    onEnd();
    return;
  }
  const fs::path file = options_.dir / iconCacheFileName(url);
  std::weak_ptr<bool> alive = alive_;
  // The worker gets copies of the options and the time, so it never touches this object, which may
  // be gone by then.
  async::WorkerPool::shared()
      .run([file, now = now_(), stale = options_.staleAfter, cap = options_.maxIconBytes] {
        return readCached(file, now, stale, cap);
      })
      .then([this, alive, url, onBytes, onEnd](const CachedFile& cached) {
        if (alive.expired()) return;
        if (cached.bytes) onBytes(*cached.bytes);
        if (!cached.stale) {
          onEnd();
          return;
        }
        download(url, [onBytes, onEnd](std::optional<QByteArray> fresh) {
          if (fresh) onBytes(*fresh);
          onEnd();
        });
      })
      .ignore();
}

void IconFileCache::download(const std::string& url,
                             std::function<void(std::optional<QByteArray>)> done) {
  // An entry in waiting_ means that the URL is queued or being fetched; finish removes it.
  auto& waiters = waiting_[url];
  waiters.push_back(std::move(done));
  if (waiters.size() > 1) return;  // joins the download already on its way
  queue_.push_back(url);
  startQueued();
}

void IconFileCache::startQueued() {
  while (running_ < options_.maxDownloads && !queue_.empty()) {
    const std::string url = queue_.front();
    queue_.pop_front();
    ++running_;
    std::weak_ptr<bool> alive = alive_;
    auto finish = [this, alive, url](std::optional<QByteArray> bytes) {
      if (alive.expired()) return;
      // The slot is freed and the waiters leave the map before a callback runs, so a callback that
      // asks for the same URL starts a new download instead of joining a finished one.
      --running_;
      auto waiters = std::move(waiting_[url]);
      waiting_.erase(url);
      for (auto& w : waiters) w(bytes);
      startQueued();
    };
    async::Future<QByteArray> fetched;
    try {
      fetched = fetch_(url);
    } catch (...) {
      // A fetch_ that throws at once becomes a failed future, so it too reaches finish and gives
      // its slot back.
      fetched = async::makeFailedFuture<QByteArray>(std::current_exception());
    }
    const fs::path dir = options_.dir;
    const std::size_t maxFiles = options_.maxFiles, maxBytes = options_.maxBytes,
                      maxIcon = options_.maxIconBytes;
    fetched
        .then([dir, maxFiles, maxBytes, maxIcon, url](const QByteArray& bytes) {
          if (static_cast<std::size_t>(bytes.size()) > maxIcon)
            throw std::length_error("icon larger than " + std::to_string(maxIcon) + " bytes");
          const std::string name = iconCacheFileName(url);
          return async::WorkerPool::shared()
              .run([dir, name, bytes, maxFiles, maxBytes] {
                return detail::writeIconFile(dir, name, bytes, maxFiles, maxBytes);
              })
              .then([bytes](bool) { return std::optional<QByteArray>(bytes); });
        })
        .catchError([url](std::exception_ptr) {
          commonPrint().log("Failed to download icon " + iconLogText(url), LogLevel::info);
          return std::optional<QByteArray>();
        })
        .then(finish)
        .ignore();
  }
}

}  // namespace tw
