/*
 * Turns ping, upload and download into Request objects that all go through send(), which checks
 * the address, opens local files, starts the Qt request and completes the request's promise. The
 * readyRead handler sorts body bytes into the part file or the error text; the finished handler
 * then settles the outcome and gives a download its final name. Both handlers share the Request
 * through a shared_ptr, so it outlives the send() call. The network manager and the parsed address
 * and sign-in data live in Transport, which the client owns.
 */
#include "common/dav_client.h"

#include "common/dav_address.h"

#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/http_client_exception.h"
#include "base/message_exception.h"
#include "base/unique_id.h"
#include "common/backup_exception.h"
#include "l10n/app_localizations.h"

#include <QAuthenticator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <cstdio>

namespace tw {
namespace {

constexpr qsizetype kErrorBodyBytes = 4096;

// Used when no usable answer arrived; a complete answer with a refused code becomes a DAVException
// instead.
HttpErrorKind kindOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::TimeoutError:
      return HttpErrorKind::receiveTimeout;
    case QNetworkReply::OperationCanceledError:
      return HttpErrorKind::cancel;
    case QNetworkReply::SslHandshakeFailedError:
      return HttpErrorKind::badCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
      return HttpErrorKind::connectionError;
    default:
      return HttpErrorKind::unknown;
  }
}

std::string httpRefusedText() {
  try {
    return currentAppLocalizations()->davHttpRefused().toStdString();
  } catch (const std::exception&) {
    // No catalog loaded yet (a check before start-up ends): the English text.
    return "This address uses http, which would send your password unprotected. Use the "
           "server’s https address.";
  }
}

// Missing ports are filled in by scheme, so an https address without a port matches the same host
// with :443.
bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
             b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

}  // namespace

struct DAVClient::Request {
  QByteArray method;
  std::string path;  // relative to the server address, percent-encoded
  // Also decides where a download's body goes: accepted answers to the part file, others to
  // errorBody.
  std::set<int> accepted;
  std::filesystem::path uploadFile;
  std::filesystem::path downloadTo;
  async::Promise<void> promise;
  // Download state.
  std::unique_ptr<QFile> part;
  // Counts the bytes of refused answers too, so the size cap holds for them as well.
  uint64_t received = 0;
  bool tooLarge = false;
  QByteArray errorBody;
};

struct DAVClient::Transport {
  QNetworkAccessManager nam;
  QUrl base;
  QString basePath;
  QString user;
  QString password;
};

DAVClient::DAVClient(DAVProps props, DavLimits limits)
    : props_(std::move(props)), limits_(limits), transport_(std::make_unique<Transport>()) {
  Transport* t = transport_.get();
  t->base = QUrl(QString::fromStdString(props_.uri));
  // Trailing slashes go because request paths bring their own: "/dav/" becomes "/dav", and "/"
  // becomes empty.
  t->basePath = t->base.path(QUrl::FullyEncoded);
  while (t->basePath.endsWith(QChar('/'))) t->basePath.chop(1);
  t->user = QString::fromStdString(props_.user);
  t->password = QString::fromStdString(props_.password);
  t->nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  QObject::connect(&t->nam, &QNetworkAccessManager::authenticationRequired, &t->nam,
                   [t](QNetworkReply* reply, QAuthenticator* auth) {
                     // Credentials go only to the configured server, and only once per request:
                     // a second challenge means they were refused, and the 401 is the answer.
                     if (!sameOrigin(reply->url(), t->base)) return;
                     // reply->url() follows redirects, so both tests judge the server that is
                     // asking now, not the one first addressed.
                     if (reply->url().scheme() != QLatin1String("https")) return;
                     if (reply->property("twDavAuthenticated").toBool()) return;
                     reply->setProperty("twDavAuthenticated", true);
                     auth->setUser(t->user);
                     auth->setPassword(t->password);
                   });
}

DAVClient::~DAVClient() = default;

// The name is checked as configured, then defaulted and escaped: "my backup.zip" gives
// "/Tarnwick/my%20backup.zip".
std::string DAVClient::remoteFilePath() const {
  if (davFileNameIssue(props_.fileName))
    throw std::invalid_argument("the backup file name is not one path segment");
  const QString name = QString::fromStdString(effectiveDavFileName(props_.fileName));
  // One segment: "/" is escaped, and a bare "." or ".." can never name another folder.
  QByteArray segment = QUrl::toPercentEncoding(name);
  if (name == QLatin1String(".") || name == QLatin1String("..")) segment.replace(".", "%2E");
  return std::string(kFolder) + "/" + segment.toStdString();
}

// Failures before the request starts complete the promise too, so callers see them through the
// future, not as a throw.
async::Future<void> DAVClient::send(std::shared_ptr<Request> request) {
  Transport* t = transport_.get();
  auto future = request->promise.future();
  const auto kind = classifyDavAddress(props_.uri);
  if (kind == DavAddressKind::invalid || kind == DavAddressKind::refusedScheme) {
    request->promise.setException(
        std::invalid_argument("WebDAV needs an https or http address, not " + props_.uri));
    return future;
  }
  if (kind != DavAddressKind::https) {
    // Basic would send the password as it is, and the challenge a server may answer with is not
    // ours to choose: refused before any byte leaves.
    request->promise.setException(MessageException(httpRefusedText()));
    return future;
  }
  QUrl url = t->base;
  // TolerantMode keeps existing escapes: "/dav" plus "/Tarnwick/my%20backup.zip" keeps its %20,
  // which DecodedMode would turn into %2520.
  url.setPath(t->basePath + QString::fromStdString(request->path), QUrl::TolerantMode);
  QNetworkRequest networkRequest(url);
  networkRequest.setMaximumRedirectsAllowed(5);
  networkRequest.setTransferTimeout(limits_.transferTimeoutMs);

  std::unique_ptr<QFile> body;
  if (!request->uploadFile.empty()) {
    body = std::make_unique<QFile>(QString::fromStdString(request->uploadFile.string()));
    if (!body->open(QIODevice::ReadOnly)) {
      request->promise.setException(std::runtime_error("cannot read " +
                                                       request->uploadFile.string() + ": " +
                                                       body->errorString().toStdString()));
      return future;
    }
    networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                             QByteArray("application/octet-stream"));
  }
  if (!request->downloadTo.empty()) {
    // The part file sits beside the target, so the final rename stays within one folder, and the
    // unique suffix keeps parallel downloads apart.
    const auto partPath = request->downloadTo.string() + ".part" + uniqueId();
    request->part = std::make_unique<QFile>(QString::fromStdString(partPath));
    if (!request->part->open(QIODevice::WriteOnly | QIODevice::NewOnly,
                             QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      request->promise.setException(std::runtime_error("cannot create " + partPath + ": " +
                                                       request->part->errorString().toStdString()));
      return future;
    }
  }

  QNetworkReply* reply = t->nam.sendCustomRequest(networkRequest, request->method, body.get());
  // sendCustomRequest does not take the device over, yet reads it until the request finishes; as a
  // child it lives as long as the reply.
  if (body) body.release()->setParent(reply);
  // Bounded, so a server faster than the disk cannot pile its answer up in memory.
  reply->setReadBufferSize(qint64{1} << 20);
  const uint64_t cap = limits_.maxDownloadBytes;

  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, request, cap] {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without the status test an error page would be written into the archive.
    const bool keep = request->part && status.isValid() && request->accepted.count(status.toInt());
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // An answer of exactly the cap passes. Without a Content-Length, known is false and the
    // running count below does the limiting.
    if (keep && known && announced > 0 && static_cast<uint64_t>(announced) > cap) {
      request->tooLarge = true;  // refused as announced, before a byte of it is kept
      reply->abort();
      return;
    }
    while (reply->bytesAvailable() > 0) {
      const QByteArray chunk = reply->read(64 * 1024);
      request->received += static_cast<uint64_t>(chunk.size());
      // Tested before the write, so the part file never grows past the cap.
      if (request->received > cap) {
        // Set before abort(), which brings on the finished handler that reads it.
        request->tooLarge = true;
        reply->abort();
        return;
      }
      if (keep) {
        // A short write, on a full disk for example, ends as a cancelled request: the finished
        // handler removes the part file.
        if (request->part->write(chunk) != chunk.size()) {
          reply->abort();
          return;
        }
      } else if (request->errorBody.size() < kErrorBodyBytes) {
        request->errorBody += chunk.left(kErrorBodyBytes - request->errorBody.size());
      }
    }
  });

  // Each branch settles the promise once. The order matters: an abort for size also leaves a
  // cancel error, which the later tests would report as a connection failure.
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, request] {
    // Deferred, since the reply is still emitting its signal; deleting it also frees the upload
    // file and the handlers.
    reply->deleteLater();
    auto removePart = [&] {
      if (request->part) {
        request->part->close();
        request->part->remove();
      }
    };
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::string method = request->method.toStdString();
    if (request->tooLarge) {
      removePart();
      request->promise.setException(
          BackupException(BackupFailure::tooLarge,
                          method + " " + request->path + ": answer larger than a backup can be"));
      return;
    }
    // Qt also flags 4xx/5xx answers as errors (codes from 200 on); below 200 the
    // connection itself failed, and ProtocolFailure marks a body that broke off.
    const auto error = reply->error();
    // TimeoutError is 4 and counts; ContentNotFoundError is 203 and does not; ProtocolFailure is
    // 399, so it needs naming.
    const bool transportFailed =
        (error != QNetworkReply::NoError && error < 200) || error == QNetworkReply::ProtocolFailure;
    // A broken-off answer with a refused code, such as 500, is left to the next test, which
    // reports the code and the text received.
    if (!status.isValid() || (transportFailed && request->accepted.count(status.toInt()))) {
      // No answer, or an accepted answer cut short: never keep half a file.
      removePart();
      request->promise.setException(HttpClientException(
          kindOf(reply->error()),
          method + " " + request->path + ": " + reply->errorString().toStdString(),
          status.isValid() ? std::optional<int>(status.toInt()) : std::nullopt));
      return;
    }
    const int code = status.toInt();
    if (!request->accepted.count(code)) {
      removePart();
      request->promise.setException(
          DAVException(method, request->path, code, request->errorBody.toStdString()));
      return;
    }
    if (request->part) {
      const QString partName = request->part->fileName();
      // QFile buffers writes, so a full disk may show only here.
      const bool flushed = request->part->flush();
      request->part->close();
      // rename replaces an older file in one step; until then that file stays as it was.
      if (!flushed ||
          std::rename(partName.toStdString().c_str(), request->downloadTo.c_str()) != 0) {
        QFile::remove(partName);
        request->promise.setException(
            std::runtime_error("cannot write " + request->downloadTo.string()));
        return;
      }
    }
    request->promise.setValue();
  });
  return future;
}

// Every failure gives false, including an address send() refuses without sending anything.
async::Future<bool> DAVClient::ping() {
  auto request = std::make_shared<Request>();
  request->method = "OPTIONS";
  request->path = "/";
  request->accepted = {200, 204};
  return send(request).then([] { return true; }).catchError([](std::exception_ptr error) {
    commonPrint().log("dav ping error " + compactError(error), LogLevel::warning);
    return false;
  });
}

async::Future<void> DAVClient::upload(std::filesystem::path localFile) {
  auto folder = std::make_shared<Request>();
  folder->method = "MKCOL";
  folder->path = kFolder;
  // 405 is the usual answer when the folder already exists.
  folder->accepted = {200, 201, 204, 405};
  // Awaited first: WebDAV servers refuse a PUT into a missing folder, and a failure here skips the
  // PUT.
  co_await send(folder);
  const std::string path = remoteFilePath();
  auto put = std::make_shared<Request>();
  put->method = "PUT";
  put->path = path;
  put->accepted = {200, 201, 204};
  put->uploadFile = std::move(localFile);
  co_await send(put);
}

async::Future<void> DAVClient::download(std::filesystem::path localFile) {
  const std::string path = remoteFilePath();
  auto get = std::make_shared<Request>();
  get->method = "GET";
  get->path = path;
  get->accepted = {200, 206};
  get->downloadTo = std::move(localFile);
  co_await send(get);
}

}  // namespace tw
