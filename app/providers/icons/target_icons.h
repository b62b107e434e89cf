// TargetIconStore: the bytes behind icon texts. Embedded icons are decoded once, on a worker;
// remote ones come from the file cache and are kept in memory, both in byte caches of 16 MiB.
#pragma once

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/icons/icon_bytes_cache.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"
#include "providers/icons/icon_file_cache.h"

namespace tw {

namespace desktop {
class Request;
}

class TargetIconStore {
 public:
  explicit TargetIconStore(std::shared_ptr<IconFileCache> files) : files_(std::move(files)) {}
  ~TargetIconStore() { *alive_ = false; }
  TargetIconStore(const TargetIconStore&) = delete;
  TargetIconStore& operator=(const TargetIconStore&) = delete;

  // The payload of an embedded icon text, decoded once per text off the calling thread; none
  // when it is not one, is longer than an icon needs (kMaxIconBytes once decoded) or does not
  // decode.
  async::Future<std::optional<QByteArray>> embedded(const std::string& text);

  // The last bytes held for a remote text (refreshing their recency), or none.
  std::optional<QByteArray> heldRemote(const std::string& url);
  // Bytes that did not draw: the next showing fetches them again.
  void forgetRemote(const std::string& url) { remote_.remove(url); }

  // Zero, one or two buffers (the cached file, then a fresh one), then the end. A buffer equal
  // to the one held is handed on as the held instance, so its decoded image is reused.
  void loadRemote(const std::string& url, std::function<void(const QByteArray&)> onBytes,
                  std::function<void()> onEnd);

  // Fetches each remote text once (texts already held are skipped) and hands each raster
  // buffer to `decodeAhead`; SVG is never decoded ahead. Never fails.
  using DecodeAhead = std::function<async::Future<void>(const std::string& url, QByteArray)>;
  async::Future<void> precache(const std::vector<std::string>& texts, DecodeAhead decodeAhead);

 private:
  std::shared_ptr<IconFileCache> files_;
  IconBytesCache decoded_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  IconBytesCache remote_;
};

// Icon files through the download client (http and https only), at most kMaxIconBytes each;
// other statuses than 2xx fail.
IconFileCache::Fetch iconDownloads(desktop::Request& request);

// The run's store, over the data folder's "libCachedImageData" and the run's download client;
// reading it outside a run (nothing installed) fails.
extern const state::Provider<std::shared_ptr<TargetIconStore>> targetIconStoreProvider;

}  // namespace tw
