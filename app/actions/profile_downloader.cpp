#include "actions/profile_downloader.h"

#include <utility>

#include "platform/async/worker_pool.h"

namespace tw {

ProfileDownloader requestProfileDownloader(desktop::Request& request) {
  auto* client = &request;
  return [client](const std::string& url) {
    return client->getFileResponseForUrl(url).then([](desktop::DownloadResponse response) {
      // Subscriptions run to many megabytes: the copy out of Qt's buffer happens on a worker.
      return async::WorkerPool::shared().run([response = std::move(response)] {
        ProfileDownload download;
        download.headers = response.headers;
        download.body = SharedText(response.body.toStdString());
        return download;
      });
    });
  };
}

}  // namespace tw
