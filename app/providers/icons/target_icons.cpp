/*
 * Supplies icon bytes by text: embedded() decodes base64 payloads, loadRemote() passes URLs to the
 * file cache, and both keep their results in memory. precache() drives loadRemote() for a list of
 * URLs ahead of display, and the provider at the end wires the store to the data folder and the
 * download client.
 */
#include "providers/icons/target_icons.h"

#include <set>
#include <stdexcept>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/text_ext.h"
#include "common/icons/icon_text.h"
#include "desktop/request.h"
#include "platform/async/promise.h"
#include "platform/async/worker_pool.h"

namespace tw {

async::Future<std::optional<QByteArray>> TargetIconStore::embedded(const std::string& text) {
  using Bytes = std::optional<QByteArray>;
  if (iconTextKind(text) != IconTextKind::embedded) return async::makeReadyFuture(Bytes());
  // A failed decode is held as none, so bad texts are answered from here too.
  if (decoded_.contains(text)) return async::makeReadyFuture(Bytes(*decoded_.lookup(text)));
  // Base64 takes four characters for three bytes: a longer text is refused unread.
  if (text.size() > kMaxIconBytes / 3 * 4 + 256) {
    commonPrint().log("Embedded icon larger than " + std::to_string(kMaxIconBytes) + " bytes",
                      LogLevel::info);
    // The limit works out at 1048576 / 3 * 4 + 256 = 1398356 characters, the division rounding
    // down. Storing none spares later calls the log line while the entry is held.
    decoded_.store(text, std::nullopt);
    return async::makeReadyFuture(Bytes());
  }
  std::weak_ptr<bool> alive = alive_;
  return async::WorkerPool::shared()
      .run([text] { return decodeEmbeddedIcon(text); })
      .then([this, alive, text](const Bytes& bytes) {
        // The caller still gets its bytes after the store is gone; only the caching is skipped.
        if (!alive.expired()) decoded_.store(text, bytes);
        return bytes;
      });
}

std::optional<QByteArray> TargetIconStore::heldRemote(const std::string& url) {
  const auto* held = remote_.lookup(url);
  return held ? *held : std::nullopt;
}

void TargetIconStore::loadRemote(const std::string& url,
                                 std::function<void(const QByteArray&)> onBytes,
                                 std::function<void()> onEnd) {
  if (iconTextKind(url) != IconTextKind::remote || !files_) {
    onEnd();
    return;
  }
  files_->read(
      url,
      [this, url, onBytes](const QByteArray& bytes) {
        QByteArray kept = bytes;
        // Copies of a QByteArray share one buffer, so equal content goes on as the held one. It is
        // copied out before store(), which may replace the entry that held points into.
        if (const auto* held = remote_.lookup(url); held && *held && **held == bytes) kept = **held;
        remote_.store(url, kept);
        onBytes(kept);
      },
      std::move(onEnd));
}

async::Future<void> TargetIconStore::precache(const std::vector<std::string>& texts,
                                              DecodeAhead decodeAhead) {
  std::set<std::string> seen;
  auto left = std::make_shared<std::size_t>(0);
  async::Promise<void> all;
  std::vector<std::string> kept;
  // Filtered in a pass of its own so that the count is final before the first load starts:
  // loadRemote() can call onEnd at once, and a count still growing could reach zero early. With
  // three URLs it goes 3, 2, 1, 0, and the last end completes the future.
  for (const auto& t : texts) {
    if (!seen.insert(t).second || iconTextKind(t) != IconTextKind::remote || remote_.contains(t))
      continue;
    kept.push_back(t);
  }
  if (kept.empty()) {
    all.setValue();
    return all.future();
  }
  *left = kept.size();
  auto done = std::make_shared<std::function<void()>>([left, all]() mutable {
    if (--*left == 0) all.setValue();
  });
  for (const auto& url : kept) {
    auto pendingDecodes = std::make_shared<std::vector<async::Future<void>>>();
    loadRemote(
        url,
        [url, decodeAhead, pendingDecodes](const QByteArray& bytes) {
          if (isSvg(url) || !decodeAhead) return;
          pendingDecodes->push_back(decodeAhead(url, bytes).catchError([url](std::exception_ptr) {
            commonPrint().log("Failed to precache icon " + iconLogText(url), LogLevel::info);
          }));
        },
        [done] { (*done)(); });
  }
  return all.future();
}

// The returned function keeps a reference, so the request object must outlive the cache that uses
// it.
IconFileCache::Fetch iconDownloads(desktop::Request& request) {
  return [&request](const std::string& url) {
    return request.getFileResponseForUrl(url, kMaxIconBytes)
        .then([url](const desktop::DownloadResponse& r) {
          // Throwing here fails the future, so the body of an error page is neither written to
          // disk nor shown.
          if (r.status < 200 || r.status >= 300)
            throw std::runtime_error("status " + std::to_string(r.status));
          return r.body;
        });
  };
}

const state::Provider<std::shared_ptr<TargetIconStore>> targetIconStoreProvider(
    "targetIconStoreProvider", state::Lifetime::keepAlive, [](state::Ref&) {
      // The run's data folder and download client; outside a run reading this fails.
      IconFileCache::Options options;
      options.dir = appPath().homeDirPath() / "libCachedImageData";
      return std::make_shared<TargetIconStore>(
          std::make_shared<IconFileCache>(options, iconDownloads(desktop::request())));
    });

}  // namespace tw
