/*
 * Carries out each send with a self-deleting QObject that has its own network manager, reply and
 * timer. send() first waits for trustReady if that is set and still pending; sendNow() then checks
 * the URL, assembles the TLS roots and headers and starts the reply. Body chunks collect until the
 * reply finishes, the timer fires or the size limit is passed, and whichever comes first settles
 * the promise and tears the exchange down. An HTTP error status still counts as an answer.
 */
#include "gateway/io_gateway_transport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace tw::gateway {
namespace {

// Owns one send: its manager, reply and timer; finishes the promise exactly once.
class PendingSend : public QObject {
 public:
  // The manager and timer are children of this object, so deleting it frees them as well.
  PendingSend(async::Promise<GatewayResponse> promise, std::size_t maxBytes)
      : promise_(std::move(promise)),
        maxBytes_(maxBytes),
        manager_(new QNetworkAccessManager(this)),
        timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
  }

  QNetworkAccessManager* manager() const { return manager_; }

  void start(QNetworkReply* reply, std::chrono::milliseconds timeout) {
    reply_ = reply;
    connect(reply_, &QNetworkReply::readyRead, this, [this] { collect(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { finished(); });
    connect(timer_, &QTimer::timeout, this, [this] { fail("gateway request timed out"); });
    timer_->start(timeout);
  }

 private:
  void collect() {
    if (done_) return;
    const QByteArray chunk = reply_->readAll();
    // Checked before appending, so body_ never grows past the limit. With a limit of 10 and 8
    // bytes held, a chunk of 2 is accepted and a chunk of 3 fails the send.
    if (body_.size() + static_cast<std::size_t>(chunk.size()) > maxBytes_) {
      fail("gateway response too large");
      return;
    }
    body_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
  }

  void finished() {
    if (done_) return;
    // Picks up bytes still waiting in the reply. This can itself fail on the size limit, hence the
    // second look at done_.
    collect();
    if (done_) return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status code no HTTP answer arrived, as when the connection or TLS handshake fails,
    // so Qt's error text becomes the failure.
    if (!status.isValid()) {
      fail(reply_->errorString().toStdString());
      return;
    }
    HeaderList headers;
    for (const auto& [name, value] : reply_->rawHeaderPairs())
      headers.emplace_back(name.toStdString(), value.toStdString());
    // Set before the promise settles, so nothing that runs as a result can settle it a second
    // time.
    done_ = true;
    promise_.setValue(GatewayResponse(status.toInt(), headers, std::move(body_)));
    close();
  }

  void fail(const std::string& message) {
    if (done_) return;
    done_ = true;
    promise_.setException(std::runtime_error(message));
    close();
  }

  // The connection is closed forcefully whatever the outcome.
  void close() {
    timer_->stop();
    if (reply_) {
      // abort() emits finished(), so the signals are cut first.
      reply_->disconnect(this);
      reply_->abort();
    }
    // close() runs inside a signal of the reply or the timer, which belong to this object;
    // deleting it at once would destroy the sender in mid-call.
    deleteLater();
  }

  async::Promise<GatewayResponse> promise_;
  std::size_t maxBytes_;
  QNetworkAccessManager* manager_;
  QTimer* timer_;
  QNetworkReply* reply_ = nullptr;
  Bytes body_;
  bool done_ = false;
};

}  // namespace

struct IoGatewayTransport::LateCas {
  std::once_flag once;
  std::function<QList<QSslCertificate>()> read;
  QList<QSslCertificate> certificates;

  const QList<QSslCertificate>& get() {
    // Concurrent first sends wait here for one reading. If read() throws, the flag stays unset and
    // read is kept, so the next send tries again.
    std::call_once(once, [this] {
      if (read) certificates = read();
      read = nullptr;
    });
    return certificates;
  }
};

IoGatewayTransport::IoGatewayTransport(IoGatewayTransportOptions options)
    : options_(std::move(options)), lateCas_(std::make_shared<LateCas>()) {
  // The reader moves to the shared state, so the copies of options_ made for waiting sends don't
  // carry it and it runs from one place.
  lateCas_->read = std::move(options_.readExtraCaCertificates);
  options_.readExtraCaCertificates = nullptr;
}

async::Future<GatewayResponse> IoGatewayTransport::send(GatewayRequest request) {
  // The continuation holds its own copy of the options and a share of lateCas_, so a waiting send
  // doesn't depend on this transport still existing.
  if (options_.trustReady && !options_.trustReady->isReady())
    return options_.trustReady->then(
        [options = options_, lateCas = lateCas_, request = std::move(request)]() mutable {
          return sendNow(options, *lateCas, std::move(request));
        });
  return sendNow(options_, *lateCas_, std::move(request));
}

// The TLS set-up (backend, roots) is read here, per send, after the roots are final.
async::Future<GatewayResponse> IoGatewayTransport::sendNow(const IoGatewayTransportOptions& options,
                                                           LateCas& lateCas,
                                                           GatewayRequest request) {
  async::Promise<GatewayResponse> promise;
  auto future = promise.future();
  const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(request.url), QUrl::StrictMode);
  // A bad URL is reported through the future like any other failure, before a PendingSend exists.
  if (!url.isValid() || url.scheme() != QLatin1String("https")) {
    promise.setException(std::runtime_error("not an https gateway url"));
    return future;
  }
  // Not owned here: it deletes itself in close(), which each of its outcomes reaches.
  auto* pending = new PendingSend(promise, options.maxAnswerBytes);
  if (options.proxyFor) pending->manager()->setProxy(options.proxyFor(url));

  QNetworkRequest qrequest(url);
  // A 3xx status therefore comes back to the caller as an ordinary answer.
  qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::ManualRedirectPolicy);
  qrequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  QList<QSslCertificate> cas = ssl.caCertificates();
  cas.append(options.extraCaCertificates);
  cas.append(lateCas.get());
  ssl.setCaCertificates(cas);
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  qrequest.setSslConfiguration(ssl);
  qrequest.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(options.userAgent));
  // setRawHeader() replaces an earlier value, so a User-Agent in the request wins over the one
  // from the options, and the last of several equal names is sent.
  for (const auto& [name, value] : request.headers)
    qrequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

  QNetworkReply* reply = nullptr;
  const QByteArray verb = QByteArray::fromStdString(request.method);
  if (request.body) {
    const QByteArray body = QByteArray::fromStdString(*request.body);
    // Set after the request's own headers, so the real body size replaces a Content-Length given
    // by the caller. A body that is present but empty still sets it, to 0.
    qrequest.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    reply = pending->manager()->sendCustomRequest(qrequest, verb, body);
  } else {
    reply = pending->manager()->sendCustomRequest(qrequest, verb);
  }
  pending->start(reply, options.timeout);
  return future;
}

}  // namespace tw::gateway
