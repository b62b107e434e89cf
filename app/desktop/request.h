// Request: the one download client (through the core while it runs, the user agent, Basic auth, 20
// s, capped).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>

#include "base/capped_inflate.h"
#include "desktop/download_codecs.h"
#include "desktop/download_exception.h"
#include "desktop/http_overrides.h"

class QNetworkAccessManager;

namespace tw::desktop {

struct DownloadResponse {
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  QByteArray body;  // raw bytes, or UTF-8 text for text downloads
  std::optional<std::string> header(const std::string& lowerName) const;
};

class Request {
 public:
  struct Options {
    std::chrono::milliseconds timeout{20000};      // over the whole transfer, redirects included
    std::size_t maxBodyBytes = kMaxDownloadBytes;  // as sent and once inflated
    int maxRedirects = 5;
  };

  Request();
  explicit Request(Options options);
  ~Request();

  // Until set, every download connects directly.
  void setReader(ProxyReader reader) { reader_ = std::move(reader); }
  void setUserAgent(std::function<std::string()> userAgent) { userAgent_ = std::move(userAgent); }
  // The user's certificate-checking switch (default on).
  void setCheckCertificate(std::function<bool()> check) { checkCertificate_ = std::move(check); }
  // Downloads wait for the trusted roots to be installed (they are read on a worker at start,
  // so the first frame never waits for them); a failure to read them does not hold them back.
  void setTrustReady(async::Future<void> ready) { trustReady_ = std::move(ready); }

  // Both log "getXxxResponseForUrl error <compact error>" and rethrow. Failures are
  // DownloadException, or DownloadTooLargeException for a body past the cap as announced (before
  // any of it is read), as sent or once its Content-Encoding is undone (both
  // HttpClientException). Only http and https URLs are fetched. Use on the UI thread.
  // `maxBytes` lowers the cap for one download (an icon needs far less than a profile).
  async::Future<DownloadResponse> getFileResponseForUrl(std::string url,
                                                        std::optional<std::size_t> maxBytes = {});
  async::Future<DownloadResponse> getTextResponseForUrl(std::string url);

  static Request& instance();  // the run's, installed by the Application

 private:
  struct Fetch;
  async::Future<DownloadResponse> download(std::string url, bool text, const char* logName,
                                           std::size_t maxBytes);
  QNetworkAccessManager& manager();

  Options options_;
  ProxyReader reader_;
  std::function<std::string()> userAgent_;
  std::function<bool()> checkCertificate_;
  std::optional<async::Future<void>> trustReady_;
  std::unique_ptr<QNetworkAccessManager> manager_;
};

inline Request& request() { return Request::instance(); }

}  // namespace tw::desktop
