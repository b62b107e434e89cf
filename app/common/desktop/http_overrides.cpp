/*
 * Decides per address whether traffic goes direct or through the running core's local port, and
 * gives that decision in two forms: a directive string and a QNetworkProxy. The reader is asked
 * again for each decision, so a start, stop or suspension shows in the next one. Apart from that,
 * the code answers for untrusted certificates and adds a certificate bundle to Qt's TLS defaults.
 */
#include "common/desktop/http_overrides.h"

#include <QFile>
#include <QSslConfiguration>

#include "common/common_print.h"

namespace tw::desktop {

namespace {
struct Decision {
    bool direct = true;
    int port = 0;
    std::optional<std::pair<std::string, std::string>> credentials;
};

Decision decide(const ProxyReader& reader, const QUrl& uri) {
    Decision d;
    // An empty reader must be caught here, since calling it would throw.
    if (uri.host() == QStringLiteral("127.0.0.1") || !reader) return d;
    auto ctx = reader();
    if (!ctx || !ctx->isStart || ctx->suspended) return d;
    d.direct = false;
    d.port = ctx->mixedPort;
    // Without a user name no credentials are set, even when authentication is on.
    if (ctx->authEnabled && !ctx->user.empty()) d.credentials = std::make_pair(ctx->user, ctx->password);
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
    // The last "@" ends the credentials, so one inside a password is hidden too: "PROXY
    // u:p@ss@localhost:7890" gives "PROXY ***@localhost:7890".
    auto at = directive.rfind('@');
    if (at == std::string::npos || directive.rfind("PROXY ", 0) != 0) return directive;
    return "PROXY ***@" + directive.substr(at + 1);
}

QNetworkProxy proxyForReader(const ProxyReader& reader, const QUrl& uri) {
    Decision d = decide(reader, uri);
    // NoProxy is explicit: a default-constructed QNetworkProxy would mean the application's proxy.
    if (d.direct) return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy p(QNetworkProxy::HttpProxy, QStringLiteral("localhost"), static_cast<quint16>(d.port));
    if (d.credentials) {
        p.setUser(QString::fromStdString(d.credentials->first));
        p.setPassword(QString::fromStdString(d.credentials->second));
    }
    return p;
}

bool allowBadCertificateForReader(bool checkCertificate, const QSslCertificate& certificate, const std::string& host,
                                  int port) {
    // Logged before the answer, so accepted certificates leave a trace too.
    commonPrint().log("untrusted certificate for " + host + ":" + std::to_string(port) + " issued by " +
                          certificate.issuerDisplayName().toStdString() +
                          ", check: " + (checkCertificate ? "true" : "false"),
                      LogLevel::warning);
    return !checkCertificate;
}

// Failures are only logged; the future is complete on return either way.
async::Future<void> trustCoreRoots(const std::string& bundlePath) {
    try {
        QFile file(QString::fromStdString(bundlePath));
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + bundlePath);
        QByteArray pem = file.readAll();
        // An empty bundle is no error and leaves the defaults as they are.
        if (pem.isEmpty()) return async::makeReadyFuture();
        auto certs = QSslCertificate::fromData(pem, QSsl::Pem);
        if (certs.isEmpty()) throw std::runtime_error("no certificate in " + bundlePath);
        auto config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificates(certs);
        QSslConfiguration::setDefaultConfiguration(config);
    } catch (const std::exception& e) {
        commonPrint().log(std::string("trustCoreRoots error ") + e.what(), LogLevel::warning);
    }
    return async::makeReadyFuture();
}

QList<QNetworkProxy> CoreProxyFactory::queryProxy(const QNetworkProxyQuery& query) {
    return {proxyForReader(reader_, query.url())};
}

}  // namespace tw::desktop
