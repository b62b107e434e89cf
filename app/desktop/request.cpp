#include "desktop/request.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <algorithm>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/installed.h"
#include "platform/async/scheduler.h"

namespace tw::desktop {

std::optional<std::string> DownloadResponse::header(const std::string& lowerName) const {
  for (const auto& [k, v] : headers)
    if (k == lowerName) return v;
  return std::nullopt;
}

namespace {

TransportFailure transportFailureOf(QNetworkReply::NetworkError e) {
  switch (e) {
    case QNetworkReply::SslHandshakeFailedError:
      return TransportFailure::tls;
    case QNetworkReply::TimeoutError:
      return TransportFailure::timeout;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
      return TransportFailure::hostLookup;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::UnknownProxyError:
      return TransportFailure::socket;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
      return TransportFailure::protocol;
    default:
      return TransportFailure::none;
  }
}

// Growth of a body whose length was not announced.
constexpr qint64 kGrowthStep = qint64{4} << 20;

bool fetchable(const QUrl& uri) {
  return uri.scheme() == QLatin1String("http") || uri.scheme() == QLatin1String("https");
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
             b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

}  // namespace

struct Request::Fetch : std::enable_shared_from_this<Fetch> {
  Request* owner = nullptr;
  std::string url;
  bool text = false;
  std::size_t cap = kMaxDownloadBytes;
  DownloadTarget target;
  async::Promise<DownloadResponse> promise;
  async::Timer deadline;
  QPointer<QNetworkReply> reply;
  QByteArray body;
  int redirects = 0;
  bool resent = false;
  bool done = false;

  void fail(DownloadException e) { failWith(std::make_exception_ptr(std::move(e))); }
  void failWith(std::exception_ptr e) {
    if (done) return;
    done = true;
    deadline.cancel();
    if (reply) {
      reply->disconnect();
      reply->abort();
      reply->deleteLater();
    }
    promise.setError(std::move(e));
  }

  void start(const QUrl& uri) {
    QNetworkRequest req(uri);
    // Redirects are ours to follow: the credentials must not go to another origin.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);
    if (owner->userAgent_)
      req.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(owner->userAgent_()));
    if (!target.authorization.isEmpty() && sameOrigin(uri, target.uri))
      req.setRawHeader("Authorization", target.authorization);
    // Asked for by us, so Qt leaves the body as sent and the cap also holds once it is inflated:
    // Qt's own decoding has no limit we can set below the body's.
    req.setRawHeader("Accept-Encoding", "gzip, deflate");
    body.clear();
    reply = owner->manager().get(req);
    // Bounded chunks: with an unbounded buffer a busy moment lets megabytes pile up, and the next
    // read copies them all in one go on the UI thread.
    reply->setReadBufferSize(qint64{1} << 20);
    auto self = shared_from_this();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [self] { self->onRead(); });
    QObject::connect(
        reply, &QNetworkReply::sslErrors, reply, [self](const QList<QSslError>& errors) {
          bool check = self->owner->checkCertificate_ ? self->owner->checkCertificate_() : true;
          const QUrl u = self->reply->url();
          QSslCertificate cert =
              errors.isEmpty() ? QSslCertificate() : errors.first().certificate();
          if (allowBadCertificateForReader(check, cert, u.host().toStdString(), u.port(443)))
            self->reply->ignoreSslErrors();
        });
    QObject::connect(reply, &QNetworkReply::finished, reply, [self] { self->onFinished(); });
  }

  void onRead() {
    if (done || !reply) return;
    // One buffer of the announced size: growing a many-megabyte body step by step copies it
    // again at every step, on the UI thread.
    if (body.isEmpty()) {
      bool known = false;
      const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
      // Refused as announced, before a byte of it is read.
      if (known && length > static_cast<qint64>(cap)) {
        failWith(std::make_exception_ptr(DownloadTooLargeException(cap)));
        return;
      }
      if (known && length > 0)
        body.reserve(static_cast<qsizetype>(std::min<qint64>(length, static_cast<qint64>(cap))));
    }
    // Straight into the body: a chunk read into its own buffer first would be copied twice.
    const qint64 available = reply->bytesAvailable();
    if (available > 0) {
      const qsizetype at = body.size();
      // Grown in bounded steps, never past the cap: doubling would hold twice the body.
      if (body.capacity() < at + available) {
        const qint64 limit = static_cast<qint64>(cap) + 1;
        body.reserve(static_cast<qsizetype>(
            std::min<qint64>(limit, std::max<qint64>(at + available, at + kGrowthStep))));
      }
      const qint64 wanted = std::min<qint64>(available, static_cast<qint64>(cap) + 1 - at);
      body.resize(at + wanted);
      const qint64 got = reply->read(body.data() + at, wanted);
      body.resize(at + std::max<qint64>(got, 0));
    }
    if (static_cast<std::size_t>(body.size()) > cap)
      failWith(std::make_exception_ptr(DownloadTooLargeException(cap)));
  }

  // The body as the server meant it: gzip and deflate undone within the cap.
  bool decodeContent(QNetworkReply* r) {
    const QByteArray encoding = r->rawHeader("Content-Encoding").trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity") return true;
    if (encoding != "gzip" && encoding != "x-gzip" && encoding != "deflate") return true;
    std::optional<std::string> plain;
    try {
      plain = inflateCapped(std::string_view(body.constData(), body.size()), InflateFormat::either,
                            cap);
    } catch (...) {
      failWith(std::current_exception());
      return false;
    }
    if (!plain) {
      fail(DownloadException(HttpErrorKind::connectionError,
                             "the " + encoding.toStdString() + " body does not decode",
                             std::nullopt, TransportFailure::protocol));
      return false;
    }
    body = QByteArray::fromStdString(*plain);
    return true;
  }

  void onFinished() {
    if (done || !reply) return;
    onRead();
    if (done) return;
    QNetworkReply* r = reply;
    const QVariant statusAttr = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    if (status == 0) {
      auto err = r->error();
      // A kept-alive connection the server had already closed (often the one a refused download
      // left) fails before a byte of the answer: a GET may go again, once, on a new one.
      if (err == QNetworkReply::RemoteHostClosedError && body.isEmpty() && !resent) {
        resent = true;
        const QUrl again = r->request().url();
        r->disconnect();
        r->deleteLater();
        start(again);
        return;
      }
      std::string message = r->errorString().toStdString();
      HttpErrorKind kind = err == QNetworkReply::OperationCanceledError ? HttpErrorKind::cancel
                           : err == QNetworkReply::SslHandshakeFailedError
                               ? HttpErrorKind::badCertificate
                               : HttpErrorKind::connectionError;
      fail(DownloadException(kind, message, std::nullopt, transportFailureOf(err), message));
      return;
    }
    if (status >= 300 && status < 400 && r->hasRawHeader("Location")) {
      QUrl next = r->url().resolved(QUrl::fromEncoded(r->rawHeader("Location")));
      r->deleteLater();
      reply.clear();
      if (++redirects > owner->options_.maxRedirects) {
        fail(DownloadException(HttpErrorKind::badResponse, "too many redirects", status));
        return;
      }
      const QString scheme = next.scheme();
      if (!fetchable(next)) {
        failWith(std::make_exception_ptr(DownloadSchemeException(scheme.toStdString())));
        return;
      }
      if (target.uri.scheme() == QLatin1String("https") && scheme == QLatin1String("http")) {
        fail(DownloadException(HttpErrorKind::badResponse,
                               "refused redirect to " + scheme.toStdString(), status));
        return;
      }
      next.setUserInfo(QString());
      start(next);
      return;
    }
    if (status < 200 || status > 299) {
      fail(DownloadException(HttpErrorKind::badResponse, "HTTP " + std::to_string(status), status));
      return;
    }
    // A connection cut in the middle of the body is no success, whatever the head said.
    if (const auto err = r->error(); err != QNetworkReply::NoError) {
      const std::string message = r->errorString().toStdString();
      fail(DownloadException(HttpErrorKind::connectionError, message, status,
                             transportFailureOf(err), message));
      return;
    }
    if (!decodeContent(r)) return;
    DownloadResponse resp;
    resp.status = status;
    for (const auto& [k, v] : r->rawHeaderPairs())
      resp.headers.emplace_back(k.toLower().toStdString(), v.toStdString());
    if (text) {
      QString charset = QStringLiteral("utf-8");
      const QString type = r->header(QNetworkRequest::ContentTypeHeader).toString();
      auto at = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
      if (at >= 0)
        charset =
            type.mid(at + 8).section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('"')).trimmed();
      QStringDecoder decoder(charset.toUtf8().constData());
      if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
      resp.body = QString(decoder(body)).toUtf8();
    } else {
      resp.body = std::move(body);
    }
    done = true;
    deadline.cancel();
    r->deleteLater();
    promise.setValue(std::move(resp));
  }
};

Request::Request() : Request(Options{}) {}
Request::Request(Options options) : options_(options) {}
Request::~Request() = default;

Request& Request::instance() { return Installed<Request>::require("the download client"); }

QNetworkAccessManager& Request::manager() {
  if (!manager_) {
    manager_ = std::make_unique<QNetworkAccessManager>();
    // The factory asks the reader per request, so a core start or port change applies to
    // the next download without rebuilding anything.
    manager_->setProxyFactory(new CoreProxyFactory([this]() -> std::optional<CoreProxyContext> {
      return reader_ ? reader_() : std::nullopt;
    }));
    manager_->setAutoDeleteReplies(false);
  }
  return *manager_;
}

async::Future<DownloadResponse> Request::download(std::string url, bool text, const char* logName,
                                                  std::size_t maxBytes) {
  auto fetch = std::make_shared<Fetch>();
  fetch->owner = this;
  fetch->url = url;
  fetch->text = text;
  fetch->cap = maxBytes;
  auto result = fetch->promise.future();
  try {
    fetch->target = downloadTarget(url);
    // Qt would also read file:, qrc: and data: URLs; a stored URL is never trusted with those.
    if (!fetchable(fetch->target.uri))
      throw DownloadSchemeException(fetch->target.uri.scheme().toStdString());
  } catch (...) {
    fetch->promise.setError(std::current_exception());
  }
  if (!fetch->done && !result.isReady()) {
    std::weak_ptr<Fetch> weak = fetch;
    // The message names the URL without its user information: it reaches logs.
    const std::string shown = fetch->target.uri.toString().toStdString();
    fetch->deadline = async::Scheduler::require().timer(
        options_.timeout, [weak, url = shown, ms = options_.timeout] {
          if (auto f = weak.lock())
            f->fail(DownloadException(
                HttpErrorKind::receiveTimeout,
                "receive timeout after " + std::to_string(ms.count()) + " ms: " + url, std::nullopt,
                TransportFailure::timeout));
        });
    fetch->start(fetch->target.uri);
  }
  // The fetch stays alive through its reply's connections until it completes.
  std::string name = logName;
  return result.catchError([name, fetch](std::exception_ptr e) -> DownloadResponse {
    commonPrint().log(name + " error " + compactError(e), LogLevel::warning);
    std::rethrow_exception(e);
  });
}

async::Future<DownloadResponse> Request::getFileResponseForUrl(
    std::string url, std::optional<std::size_t> maxBytes) {
  const std::size_t cap = std::min(maxBytes.value_or(options_.maxBodyBytes), options_.maxBodyBytes);
  if (trustReady_ && !trustReady_->isReady())
    return trustReady_->then([this, url = std::move(url), cap]() mutable {
      return download(std::move(url), false, "getFileResponseForUrl", cap);
    });
  return download(std::move(url), false, "getFileResponseForUrl", cap);
}

async::Future<DownloadResponse> Request::getTextResponseForUrl(std::string url) {
  if (trustReady_ && !trustReady_->isReady())
    return trustReady_->then([this, url = std::move(url)]() mutable {
      return download(std::move(url), true, "getTextResponseForUrl", options_.maxBodyBytes);
    });
  return download(std::move(url), true, "getTextResponseForUrl", options_.maxBodyBytes);
}

}  // namespace tw::desktop
