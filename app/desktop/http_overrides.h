// HTTP overrides: the core's CA roots, the per-request proxy decision, and the bad-certificate
// policy.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSslCertificate>
#include <QUrl>

#include "platform/async/future.h"

namespace tw::desktop {

// What the proxy decision reads of the application state.
struct CoreProxyContext {
  bool isStart = false;
  bool suspended = false;
  int mixedPort = 0;
  bool authEnabled = false;
  std::string user;
  std::string password;
};
// None: the state container is not ready yet, so connect directly.
using ProxyReader = std::function<std::optional<CoreProxyContext>()>;

// "DIRECT" or "PROXY [user:password@]localhost:<port>". Holds credentials: never log it,
// log redactDirective() instead.
std::string findProxyForReader(const ProxyReader& reader, const QUrl& uri);
std::string redactDirective(const std::string& directive);
// The same decision as a proxy Qt can use (no parsing of the directive, so odd credentials
// cannot be misread); DIRECT is NoProxy, never the system's proxy, which may point at us.
QNetworkProxy proxyForReader(const ProxyReader& reader, const QUrl& uri);

// Logs "untrusted certificate for host:port issued by X, check: B" and accepts exactly when
// checking is off. Only the download client asks; the gateway client never accepts.
bool allowBadCertificateForReader(bool checkCertificate, const QSslCertificate& certificate,
                                  const std::string& host, int port);

// Adds the PEM bundle's CA certificates to the default TLS configuration. Never fails: a
// missing or unreadable bundle is logged as "trustCoreRoots error ...".
async::Future<void> trustCoreRoots(const std::string& bundlePath);

class CoreProxyFactory final : public QNetworkProxyFactory {
 public:
  explicit CoreProxyFactory(ProxyReader reader) : reader_(std::move(reader)) {}
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;

 private:
  ProxyReader reader_;
};

}  // namespace tw::desktop
