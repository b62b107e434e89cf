/*
 * Wraps the request client as a download function that passes on the response headers and turns
 * the body into a std::string.
 */
#include "providers/actions/profile_downloader.h"

#include <utility>

namespace tw {

ProfileDownloader requestProfileDownloader(desktop::Request& request) {
  // The returned function holds only this pointer, so the request object must outlive it.
  auto* client = &request;
  return [client](const std::string& url) {
    return client->getFileResponseForUrl(url).then([](desktop::DownloadResponse response) {
      ProfileDownload download;
      download.headers = std::move(response.headers);
      download.body = response.body.toStdString();
      return download;
    });
  };
}

}  // namespace tw
