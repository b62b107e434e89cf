// Deployment values of the gateway: its hosts and answer keys, overridable by settings and at build
// time.
#pragma once

#include "gateway/response_verifier.h"

#include <QList>
#include <QSslCertificate>

#include <string>
#include <string_view>
#include <vector>

namespace tw::gateway {

// The two built-in hosts, or the comma-separated build-time list TW_GATEWAY_HOSTS.
std::vector<std::string> builtInGatewayHosts();
// Entries trimmed, empty ones dropped; the built-in hosts when none remain.
std::vector<std::string> buildGatewayDomains(std::string_view commaSeparated);
// The two built-in answer keys, or the build-time list TW_GATEWAY_KEYS ("id=key,id=key").
std::vector<GatewayPublicKey> builtInGatewayKeys();
std::vector<GatewayPublicKey> parseGatewayKeys(std::string_view text);

// The settings a deployment (or a test) may give instead of the built-in values.
struct GatewayDeployment {
  std::vector<std::string> hosts = builtInGatewayHosts();
  std::vector<GatewayPublicKey> keys = builtInGatewayKeys();
  // PEM files of certificate authorities trusted beside the system's (a loopback gateway's test
  // CA).
  std::vector<std::string> extraCaPemFiles;
  // Reads TARNWICK_GATEWAY_HOSTS, TARNWICK_GATEWAY_KEYS and TARNWICK_GATEWAY_CA (comma-separated
  // PEM file paths) from the environment over the defaults.
  static GatewayDeployment fromEnvironment();
  // Every certificate of the extra CA files, read now (starting the TLS back end), for
  // IoGatewayTransportOptions; a file that is missing or holds no certificate adds none.
  QList<QSslCertificate> extraCaCertificates() const;
};

// "macos/<version> core/1.19.33".
std::string gatewayClientHeader(const std::string& appVersion,
                                const std::string& platform = "macos");

}  // namespace tw::gateway
