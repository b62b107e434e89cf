#include "manager/link_manager.h"

#include <QUrlQuery>

#include "base/common_print.h"
#include "base/text_ext.h"

namespace tw {

namespace {

struct LinkParts {
  std::string scheme;
  std::string host;
  std::string query;
};

// Split by hand: the host is compared exactly as written, and nothing is normalised away.
LinkParts split(const std::string& uri) {
  LinkParts parts;
  const auto colon = uri.find("://");
  if (colon == std::string::npos) return parts;
  parts.scheme = uri.substr(0, colon);
  const auto authority = colon + 3;
  auto end = uri.find_first_of("/?#", authority);
  std::string hostPort =
      uri.substr(authority, end == std::string::npos ? std::string::npos : end - authority);
  if (const auto at = hostPort.rfind('@'); at != std::string::npos)
    hostPort.erase(0, at + 1);  // user info is never logged or compared
  if (const auto port = hostPort.find(':'); port != std::string::npos) hostPort.erase(port);
  parts.host = hostPort;
  if (const auto q = uri.find('?', authority); q != std::string::npos) {
    const auto hash = uri.find('#', q);
    parts.query = uri.substr(q + 1, hash == std::string::npos ? std::string::npos : hash - q - 1);
  }
  return parts;
}

}  // namespace

LinkManager::LinkManager(LinkSource source) : source_(std::move(source)) {}

async::Future<void> LinkManager::initAppLinksListen(InstallHandler install,
                                                    GatewayHandler gateway) {
  destroy();
  cancel_ = source_([install = std::move(install), gateway = std::move(gateway)](
                        const std::string& uri) { handle(uri, install, gateway); });
  return async::makeReadyFuture();
}

void LinkManager::destroy() {
  if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

void LinkManager::handle(const std::string& uri, const InstallHandler& install,
                         const GatewayHandler& gateway) {
  const LinkParts parts = split(uri);
  // Only scheme and host are logged: a gateway link's query holds its code, an install
  // link's a subscription address that may carry a token.
  commonPrint().log("onAppLink: " + parts.scheme + "://" + parts.host, LogLevel::info);
  if (const auto link = gateway::tryParseGatewayLink(uri)) {
    if (gateway) gateway(*link);
    return;
  }
  if (parts.host != "install-config") return;
  const QUrlQuery query(QString::fromStdString(parts.query));
  if (!query.hasQueryItem("url")) return;
  const std::string url = trimmed(query.queryItemValue("url", QUrl::FullyDecoded).toStdString());
  if (!url.empty() && install) install(url);
}

}  // namespace tw
