/*
 * Loads support tickets and gathers the diagnostic bundle that can go with a new one. Creating a
 * ticket, replying or closing sends the request through the gateway client and, on success,
 * invalidates the ticket list so that it is fetched again; a thread also takes the answer as its
 * own data. The bundle is gathered in two stages: facts and log lines are copied out of the
 * container first, then a worker sanitizes and packs those copies with the known secrets.
 */
#include "providers/gateway/gateway_support_holders.h"

#include "gateway/diagnostic_sanitizer.h"
#include "record/enum_meta.h"
#include "platform/async/worker_pool.h"
#include "providers/app/list_holders.h"
#include "providers/app/log_secrets.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/device_registration.h"
#include "providers/gateway/gateway_holder_rules.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/global_state.h"
#include "providers/setup/profile_lookups.h"

namespace tw {

using state::Lifetime;

async::Future<gateway::GatewayPage<gateway::GatewayTicket>> GatewayTickets::build(state::Ref& ref) {
  return gatewayClientOf(ref).fetchTickets();
}

// The attachment is turned into JSON before sending, and without a diagnostic it stays empty. The
// continuation captures the container and not this holder, which is auto-disposed and may be gone
// when the answer comes. A failed request skips it, so the list is left alone.
async::Future<gateway::GatewayTicket> GatewayTickets::create(
    std::string subject, std::string message,
    std::optional<gateway::DiagnosticAttachment> diagnostic) {
  std::optional<Json> attachment;
  if (diagnostic) attachment = diagnostic->toJson();
  state::Container* c = &container();
  return read(gatewayClientProvider)
      ->createTicket(std::move(attachment), std::move(message), std::move(subject))
      .then([c](const gateway::GatewayTicket& ticket) {
        c->invalidate(gatewayTicketsProvider);
        return ticket;
      });
}

const state::AsyncNotifierProvider<GatewayTickets> gatewayTicketsProvider(
    "gatewayTicketsProvider", Lifetime::autoDispose,
    [] { return std::make_shared<GatewayTickets>(); }, gatewayRetry);

async::Future<gateway::GatewayTicket> GatewayTicketThread::build(state::Ref& ref) {
  return gatewayClientOf(ref).fetchTicket(id_);
}

// Shared end of reply() and close(). The ticket in the answer becomes the thread's data, so the
// thread needs no second fetch. If the operation fails, neither the thread nor the list changes
// and the error goes to the caller.
async::Future<gateway::GatewayTicket> GatewayTicketThread::write(
    async::Future<gateway::GatewayTicket> operation) {
  // The container outlives the page that asked; the thread itself may be gone by the answer.
  std::weak_ptr<state::AsyncNotifier<gateway::GatewayTicket>> weak = shared();
  state::Container* c = &container();
  return operation.then([weak, c](const gateway::GatewayTicket& ticket) {
    if (auto self = weak.lock(); self && self->mounted()) self->setData(ticket);
    c->invalidate(gatewayTicketsProvider);
    return ticket;
  });
}

async::Future<gateway::GatewayTicket> GatewayTicketThread::reply(std::string message) {
  return write(read(gatewayClientProvider)->replyTicket(id_, std::move(message)));
}

async::Future<gateway::GatewayTicket> GatewayTicketThread::close() {
  return write(read(gatewayClientProvider)->closeTicket(id_));
}

// Each ticket id has its own holder, built with that id.
const state::Family<std::string, state::AsyncNotifierProvider<GatewayTicketThread>>
    gatewayTicketThreadProvider = state::asyncNotifierFamily<GatewayTicketThread, std::string>(
        "gatewayTicketThreadProvider", Lifetime::autoDispose, gatewayRetry);

// A vector of pairs and not a map, so the facts keep this order. An osVersion of "6.1.0" becomes
// "linux 6.1.0", and a true tun becomes the text "true".
std::vector<std::pair<std::string, std::string>> diagnosticFacts(const DiagnosticFactsInput& in) {
  const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
  return {{"app", in.appVersion},
          {"core", kDiagnosticCoreVersion},
          {"platform", "linux " + in.osVersion},
          {"running", flag(in.running)},
          {"core status", in.coreStatus},
          {"mode", in.mode},
          {"tun", flag(in.tun)},
          {"profile", in.profile},
          {"line", in.line}};
}

namespace {

DiagnosticFactsInput factsOf(state::Container& c) {
  DiagnosticFactsInput in;
  in.appVersion = globalState().packageInfo.version;
  in.osVersion = LinuxDeviceFacts::read().osRelease;
  // The run time has a value only while running, so its presence is the flag.
  in.running = c.read(runTimeProvider).has_value();
  in.coreStatus = std::string(Enum<CoreStatus>::name(c.read(coreStatusProvider)));
  const PatchClashConfig& patch = c.read(patchClashConfigProvider);
  in.mode = std::string(Enum<Mode>::name(patch.mode));
  in.tun = patch.tun.enable;
  const std::optional<Profile>& current = c.read(currentProfileProvider);
  // Only the kind of profile is told, never its label or address.
  in.profile = !current ? "none" : current->isGateway() ? "gateway" : "other";
  // Stays "none" when no group is named "Manual". A group that is there without a selection gives
  // an empty text instead.
  in.line = "none";
  for (const Group& group : c.read(groupsProvider))
    if (group.name == "Manual") {
      in.line = group.now.value_or("");
      break;
    }
  return in;
}

// Joins time, level and payload with single spaces. The text is still unmasked here; packBundle()
// gets the sanitizer for it.
std::vector<std::string> logLines(state::Container& c) {
  std::vector<std::string> lines;
  const auto entries = c.read(logsProvider).list();
  lines.reserve(entries->size());
  for (const Log& log : *entries)
    lines.push_back(log.dateTime + " " + std::string(Enum<LogLevel>::name(log.logLevel)) + " " +
                    log.payload);
  return lines;
}

// Takes its arguments by value because it runs on a worker: it works on its own copies and reads
// nothing from the container. The result is shared and const, so readers need no copy.
DiagnosticBundle packBundle(gateway::DiagnosticInput input, std::vector<std::string> secrets) {
  const gateway::DiagnosticSanitizer sanitizer(secrets);
  return std::make_shared<const gateway::DiagnosticAttachment>(
      gateway::buildDiagnosticBundle(input, sanitizer));
}

}  // namespace

const state::AsyncProvider<DiagnosticBundle> diagnosticBundleProvider(
    "diagnosticBundleProvider", Lifetime::autoDispose,
    [](state::Ref& ref) -> async::Future<DiagnosticBundle> {
      // The container is read here, before the worker starts; the bundle shows the facts and logs
      // of this moment even if the mask takes time to arrive.
      state::Container* c = &ref.container();
      gateway::DiagnosticInput input;
      input.createdAt = gateway::systemUtcNow();
      input.facts = diagnosticFacts(factsOf(*c));
      // Formatted here, redacted and packed off the UI loop.
      input.logLines = logLines(*c);
      // The one list of the client's secrets the logs page and the export mask too.
      auto mask = state::watchFuture(ref, logSecretsProvider);
      // Packing waits for the mask; if that future fails, the continuation does not run and no
      // bundle is made without it.
      return mask.then([input = std::move(input)](const SecretMask& known) {
        return async::WorkerPool::shared().run(packBundle, input, known.secrets());
      });
    });

}  // namespace tw
