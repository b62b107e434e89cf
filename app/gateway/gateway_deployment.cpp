/*
 * Settles which hosts, answer keys and extra certificate authorities the client uses. Literals in
 * the code give way to build-time macros, and those to environment variables read at run time.
 * fromEnvironment starts from the defaulted struct and overwrites the parts whose variable is set.
 * Certificate files stay unread until extraCaCertificates is called.
 */
#include "gateway/gateway_deployment.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdlib>

#ifndef TW_GATEWAY_HOSTS
#define TW_GATEWAY_HOSTS ""
#endif
#ifndef TW_GATEWAY_KEYS
#define TW_GATEWAY_KEYS ""
#endif

namespace tw::gateway {
namespace {

// Shared by hosts, keys and file paths, so none of them can contain a comma. " a, ,b" gives "a"
// and "b".
std::vector<std::string> splitTrimmed(std::string_view text) {
  std::vector<std::string> out;
  for (const QString& part :
       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u',')) {
    const QString trimmed = part.trimmed();
    if (!trimmed.isEmpty()) out.push_back(trimmed.toStdString());
  }
  return out;
}

QList<QSslCertificate> readCertificates(const std::vector<std::string>& paths) {
  QList<QSslCertificate> out;
  for (const auto& path : paths) {
    QFile file(QString::fromStdString(path));
    // A path that cannot be opened is passed over, so the remaining files still load.
    if (file.open(QIODevice::ReadOnly))
      out.append(QSslCertificate::fromData(file.readAll(), QSsl::Pem));
  }
  return out;
}

}  // namespace

std::vector<std::string> builtInGatewayHosts() {
  auto hosts = splitTrimmed(TW_GATEWAY_HOSTS);
  if (hosts.empty()) hosts = {"api.tarnwick.net", "api2.tarnwick.net"};
  return hosts;
}

std::vector<std::string> buildGatewayDomains(std::string_view commaSeparated) {
  auto hosts = splitTrimmed(commaSeparated);
  return hosts.empty() ? builtInGatewayHosts() : hosts;
}

std::vector<GatewayPublicKey> parseGatewayKeys(std::string_view text) {
  std::vector<GatewayPublicKey> out;
  for (const auto& entry : splitTrimmed(text)) {
    // Splits at the first "=", so a key may itself end in one: "a=b=" gives id "a" and key "b=".
    // An entry without "=" is dropped.
    const auto eq = entry.find('=');
    if (eq != std::string::npos)
      out.push_back(GatewayPublicKey{entry.substr(0, eq), entry.substr(eq + 1)});
  }
  return out;
}

std::vector<GatewayPublicKey> builtInGatewayKeys() {
  auto keys = parseGatewayKeys(TW_GATEWAY_KEYS);
  if (keys.empty())
    keys = {{"twk-05ab4e910340c226", "blezJ7Ik2G-QCc3GLvNs-JSrbmrA-039u7SaGdPtezE"},
            {"twk-6e9548e0a36c3474", "bcWXb7A_fmjDcpL7DF1AeV4q8l3zmQ-_Oo61w_GgOqg"}};
  return keys;
}

GatewayDeployment GatewayDeployment::fromEnvironment() {
  GatewayDeployment d;
  if (const char* hosts = std::getenv("TARNWICK_GATEWAY_HOSTS"); hosts && *hosts)
    d.hosts = buildGatewayDomains(hosts);
  if (const char* keys = std::getenv("TARNWICK_GATEWAY_KEYS"); keys && *keys) {
    // Text without a single id=key pair leaves the default keys in place instead of an empty list.
    auto parsed = parseGatewayKeys(keys);
    if (!parsed.empty()) d.keys = parsed;
  }
  if (const char* ca = std::getenv("TARNWICK_GATEWAY_CA"); ca && *ca)
    d.extraCaPemFiles = splitTrimmed(ca);
  return d;
}

QList<QSslCertificate> GatewayDeployment::extraCaCertificates() const {
  return readCertificates(extraCaPemFiles);
}

std::string gatewayClientHeader(const std::string& appVersion, const std::string& platform) {
  return platform + "/" + appVersion + " core/1.19.33";
}

}  // namespace tw::gateway
