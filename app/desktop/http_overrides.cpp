/*
 * Chooses a proxy for each request from the core's current state and handles certificate trust.
 * The text directive and the QNetworkProxy are built from one shared decision, so they agree on
 * when to go direct, on the port and on credentials. The reader is asked again on every query, so
 * a change in its answer takes effect at the next one. Separately, a PEM bundle is parsed on a
 * worker and its certificates are added to Qt's default TLS configuration.
 */
#include "desktop/http_overrides.h"

#include <QFile>
#include <QSslConfiguration>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "platform/async/worker_pool.h"

namespace tw::desktop {

namespace {
// The defaults mean a direct connection; port and credentials count only when direct is false.
struct Decision {
  bool direct = true;
  int port = 0;
  std::optional<std::pair<std::string, std::string>> credentials;
};

Decision decide(const ProxyReader& reader, const QUrl& uri) {
  Decision d;
  // Tested first, so the reader is not called for this host. Only the literal address is exempt; a
  // name such as "localhost" goes on to the reader.
  if (uri.host() == QStringLiteral("127.0.0.1") || !reader) return d;
  auto ctx = reader();
  if (!ctx || !ctx->isStart || ctx->suspended) return d;
  d.direct = false;
  d.port = ctx->mixedPort;
  // A user name is required, but an empty password is still passed on.
  if (ctx->authEnabled && !ctx->user.empty())
    d.credentials = std::make_pair(ctx->user, ctx->password);
  return d;
}
}  // namespace

std::string findProxyForReader(const ProxyReader& reader, const QUrl& uri) {
  Decision d = decide(reader, uri);
  if (d.direct) return "DIRECT";
  std::string out = "PROXY ";
  if (d.credentials) out += d.credentials->first + ":" + d.credentials->second + "@";
  return out + "localhost:" + std::to_string(d.port);
}

std::string redactDirective(const std::string& directive) {
  // The last "@" is used because a password may contain one: "PROXY u:p@ss@localhost:80" becomes
  // "PROXY ***@localhost:80". Text that does not begin with "PROXY " is returned as it is.
  auto at = directive.rfind('@');
  if (at == std::string::npos || directive.rfind("PROXY ", 0) != 0) return directive;
  return "PROXY ***@" + directive.substr(at + 1);
}

QNetworkProxy proxyForReader(const ProxyReader& reader, const QUrl& uri) {
  Decision d = decide(reader, uri);
  if (d.direct) return QNetworkProxy(QNetworkProxy::NoProxy);
  QNetworkProxy p(QNetworkProxy::HttpProxy, QStringLiteral("localhost"),
                  static_cast<quint16>(d.port));
  if (d.credentials) {
    p.setUser(QString::fromStdString(d.credentials->first));
    p.setPassword(QString::fromStdString(d.credentials->second));
  }
  return p;
}

bool allowBadCertificateForReader(bool checkCertificate, const QSslCertificate& certificate,
                                  const std::string& host, int port) {
  commonPrint().log("untrusted certificate for " + host + ":" + std::to_string(port) +
                        " issued by " + certificate.issuerDisplayName().toStdString() +
                        ", check: " + (checkCertificate ? "true" : "false"),
                    LogLevel::warning);
  // True means accept, so the certificate is let through only when checking is off; the warning is
  // logged either way.
  return !checkCertificate;
}

namespace {

struct CoreBundle {
  QList<QSslCertificate> certificates;
  std::string error;  // empty: read (an empty file gives no certificates and no error)
};

CoreBundle readCoreBundle(const std::string& bundlePath) {
  CoreBundle bundle;
  QFile file(QString::fromStdString(bundlePath));
  if (!file.open(QIODevice::ReadOnly)) {
    bundle.error = "cannot read " + bundlePath;
    return bundle;
  }
  const QByteArray pem = file.readAll();
  if (pem.isEmpty()) return bundle;
  bundle.certificates = QSslCertificate::fromData(pem, QSsl::Pem);
  if (bundle.certificates.isEmpty()) bundle.error = "no certificate in " + bundlePath;
  return bundle;
}

}  // namespace

// Parsing some 150 certificates takes tens of milliseconds: done on a worker, installed here.
async::Future<void> trustCoreRoots(const std::string& bundlePath) {
  // The path is captured by value because the caller's string may be gone when the worker runs.
  return async::WorkerPool::shared()
      .run([bundlePath] { return readCoreBundle(bundlePath); })
      .then([](const CoreBundle& bundle) {
        // The worker hands read errors back as text, so they are logged here and the default
        // configuration stays as it was.
        if (!bundle.error.empty()) {
          commonPrint().log("trustCoreRoots error " + bundle.error, LogLevel::warning);
          return;
        }
        if (bundle.certificates.isEmpty()) return;
        // The default is fetched as a copy, so it must be set again to take effect. Adding keeps
        // the authorities already in it.
        auto config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificates(bundle.certificates);
        QSslConfiguration::setDefaultConfiguration(config);
      })
      .catchError([](std::exception_ptr error) {
        commonPrint().log("trustCoreRoots error " + compactError(error), LogLevel::warning);
      });
}

QList<QNetworkProxy> CoreProxyFactory::queryProxy(const QNetworkProxyQuery& query) {
  // A single entry leaves Qt no other proxy to try if this one fails.
  return {proxyForReader(reader_, query.url())};
}

}  // namespace tw::desktop
