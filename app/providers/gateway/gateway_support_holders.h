// The support pages' holders: the ticket list with its create, one holder per ticket thread with
// reply and close, and the diagnostic bundle gathered on a worker.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gateway/diagnostic_bundle.h"
#include "gateway/gateway_content_records.h"
#include "platform/state/async_notifier.h"
#include "platform/state/async_provider.h"
#include "platform/state/family.h"

namespace tw {

inline constexpr char kDiagnosticCoreVersion[] = "1.19.33";

class GatewayTickets : public state::AsyncNotifier<gateway::GatewayPage<gateway::GatewayTicket>> {
 public:
  async::Future<gateway::GatewayPage<gateway::GatewayTicket>> build(state::Ref& ref) override;
  // Opens a ticket (subject trimmed by the client); on success the list reloads.
  async::Future<gateway::GatewayTicket> create(
      std::string subject, std::string message,
      std::optional<gateway::DiagnosticAttachment> diagnostic = std::nullopt);
};
// Auto-disposed; an unreachable gateway is retried after 2, 4 and 8 s.
extern const state::AsyncNotifierProvider<GatewayTickets> gatewayTicketsProvider;

class GatewayTicketThread : public state::AsyncNotifier<gateway::GatewayTicket> {
 public:
  explicit GatewayTicketThread(std::string id) : id_(std::move(id)) {}
  async::Future<gateway::GatewayTicket> build(state::Ref& ref) override;
  async::Future<gateway::GatewayTicket> reply(std::string message);
  async::Future<gateway::GatewayTicket> close();
  const std::string& id() const { return id_; }

 private:
  async::Future<gateway::GatewayTicket> write(async::Future<gateway::GatewayTicket> operation);
  std::string id_;
};
extern const state::Family<std::string, state::AsyncNotifierProvider<GatewayTicketThread>>
    gatewayTicketThreadProvider;

// What the bundle says about the client: the nine facts in their order.
struct DiagnosticFactsInput {
  std::string appVersion;
  std::string osVersion;
  bool running = false;
  std::string coreStatus;  // connecting, connected or disconnected
  std::string mode;        // rule, global or direct
  bool tun = false;
  std::string profile;  // none, gateway or other
  std::string line;     // the "Manual" group's selection, or none
};
std::vector<std::pair<std::string, std::string>> diagnosticFacts(const DiagnosticFactsInput& in);

// Gathered afresh whenever it is read after being dropped; redaction and packing run on a worker.
using DiagnosticBundle = std::shared_ptr<const gateway::DiagnosticAttachment>;
extern const state::AsyncProvider<DiagnosticBundle> diagnosticBundleProvider;

}  // namespace tw
