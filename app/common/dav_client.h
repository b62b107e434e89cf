// DAVClient: uploads and downloads the backup archive to and from the user's WebDAV server.
#pragma once

#include "common/dav_exception.h"
#include "models/app/dav_props.h"
#include "platform/async/future.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

class QNetworkAccessManager;

namespace tw {

struct DavLimits {
  // A larger answer is refused as announced, or aborted once that much arrived, with a
  // BackupException (tooLarge): nothing larger is a backup of this client.
  uint64_t maxDownloadBytes = uint64_t{256} << 20;
  int transferTimeoutMs = 60000;  // no byte moved for this long: failed
};

// Paths are relative to the server address (its own path is kept as a prefix). Sign-in is
// answered once per request, and only for the server's own origin and over https: an http
// address fails every call before its first request with a MessageException saying why, since
// no sign-in can keep the password off the wire there. Up to five redirects are followed, never
// from https to http. An address that is not https fails every call. Network failures throw
// HttpClientException; answers outside the accepted codes throw DAVException. Lives on the
// thread of its event loop; each call returns a future completed there.
class DAVClient {
 public:
  static constexpr const char* kFolder = "/Tarnwick";

  explicit DAVClient(DAVProps props, DavLimits limits = {});
  ~DAVClient();
  DAVClient(const DAVClient&) = delete;
  DAVClient& operator=(const DAVClient&) = delete;

  const DAVProps& props() const { return props_; }
  const std::string& fileName() const { return props_.fileName; }

  // OPTIONS "/" (200, 204): true when the server answers; a failure is logged
  // "dav ping error " + the error at warning level and answers false.
  async::Future<bool> ping();
  // MKCOL "/Tarnwick" (200, 201, 204, 405), then PUT of the file's bytes to the file name in it
  // (200, 201, 204).
  async::Future<void> upload(std::filesystem::path localFile);
  // GET of the file name in "/Tarnwick" (200, 206), written to the local path (replaced only
  // when the whole answer arrived).
  async::Future<void> download(std::filesystem::path localFile);

  // The server path of the backup file: "/Tarnwick/" + the file name as one path segment (an
  // empty name is "backup.zip"); throws for a name that is not one segment.
  std::string remoteFilePath() const;

 private:
  struct Request;
  struct Transport;
  async::Future<void> send(std::shared_ptr<Request> request);

  DAVProps props_;
  DavLimits limits_;
  std::unique_ptr<Transport> transport_;
};

}  // namespace tw
