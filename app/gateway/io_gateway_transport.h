// IoGatewayTransport: HTTPS to the gateway over Qt Network, always verified, bounded in time and
// size.
#pragma once

#include "gateway/gateway_transport.h"
#include "platform/async/future.h"

#include <QList>
#include <QNetworkProxy>
#include <QSslCertificate>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QUrl;

namespace tw::gateway {

inline constexpr std::size_t kMaxGatewayAnswerBytes = 16u * 1024u * 1024u;

struct IoGatewayTransportOptions {
  std::string userAgent;
  std::chrono::milliseconds timeout{15000};
  // Trusted in addition to the system's store (the core's bundle, a test CA). Verification
  // itself can never be switched off.
  QList<QSslCertificate> extraCaCertificates;
  // More of them, read once when the first request goes out (after trustReady): reading a PEM
  // file starts the TLS back end, which the first frame has no use for.
  std::function<QList<QSslCertificate>()> readExtraCaCertificates;
  // The process-wide proxy decision for a URL; unset means the application default.
  std::function<QNetworkProxy(const QUrl&)> proxyFor;
  std::size_t maxAnswerBytes = kMaxGatewayAnswerBytes;
  // Completes once the process-wide roots are final (the core's bundle added); a send waits for
  // it, so no request is verified against roots that are still missing. Unset: send at once.
  std::optional<async::Future<void>> trustReady;
};

// Each send has its own connection, closed when the send ends; redirects are not followed.
class IoGatewayTransport final : public GatewayTransport {
 public:
  explicit IoGatewayTransport(IoGatewayTransportOptions options);
  async::Future<GatewayResponse> send(GatewayRequest request) override;

 private:
  // The certificates of readExtraCaCertificates, read once by the first request that goes out
  // (after trustReady), shared with the sends still waiting.
  struct LateCas;
  static async::Future<GatewayResponse> sendNow(const IoGatewayTransportOptions& options,
                                                LateCas& lateCas, GatewayRequest request);

  IoGatewayTransportOptions options_;
  std::shared_ptr<LateCas> lateCas_;
};

}  // namespace tw::gateway
