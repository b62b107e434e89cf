/*
 * Binds the flow's ports to the application. The ports are lambdas over the container that read
 * providers when called, so a set made once follows later changes of settings, profile and lines.
 * A start or stop first has a taken listener port turned into a readable sentence, then goes
 * through the shared error handling, and reaches the flow as a plain bool.
 */
#include <memory>
#include <utility>

#include "base/message_exception.h"
#include "gateway/gateway_content_records.h"
#include "l10n/app_localizations.h"
#include "actions/setup_action.h"
#include "providers/config/settings_providers.h"
#include "providers/errors/core_failure.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_session.h"
#include "providers/setup/profile_lookups.h"
#include "providers/global_state.h"
#include "views/connect/connect_flow.h"
#include "views/connect/enhanced_mode.h"
#include "views/shared/node_choice.h"
#include "views/shared/line_labels.h"

namespace tw::connect {

std::exception_ptr plainListenerFailure(std::exception_ptr error, std::int64_t mixedPort) {
  const std::optional<CoreFailure> failure = coreFailureOf(error);
  if (!failure || failure->code != kListenFailed) return error;
  std::int64_t port = mixedPort;
  if (failure->detail && failure->detail->is_object()) {
    // With mixedPort 7890 and a detail of {"port": 9090} the sentence names 9090. A detail without
    // "port", or with the text "9090" instead of an integer, leaves 7890.
    const auto given = failure->detail->find("port");
    if (given != failure->detail->end() && given->is_number_integer()) port = given->get<int64_t>();
  }
  return std::make_exception_ptr(
      MessageException(currentAppLocalizations()->homeMixedPortTaken(port).toStdString()));
}

namespace {

// The start-up refresh of the gateway profile, then an apply of whatever it changed.
async::Future<void> settleProfile(state::Container* c) {
  // The refresh is awaited first because it can change the inputs that inputsApplied() then
  // compares; asked earlier, the answer could be about the old profile.
  auto refreshed = c->notifier(gatewaySessionProvider).profileSettled();
  co_await refreshed;
  try {
    auto applied = c->notifier(setupActionProvider).inputsApplied();
    if (co_await applied) co_return;
    auto applying = c->notifier(setupActionProvider).applyProfile(ApplyOptions{});
    co_await applying;
  } catch (...) {
    // The set-up reports its own failures; the connect goes on with what the core runs.
  }
}

}  // namespace

ConnectPorts ConnectPorts::live(state::Container& container, AskMessage ask, Alert alert) {
  // The lambdas outlive this call, so they copy a pointer to the container, which must itself
  // outlive the ports.
  state::Container* c = &container;
  ConnectPorts ports;
  ports.ask = ask;
  ports.alert = std::move(alert);
  ports.setEnhancedMode = [c, ask](bool on) { return connect::setEnhancedMode(*c, on, ask); };
  ports.lineTarget = [c] { return lineTargetOf(*c); };
  ports.lineAnswers = [c](std::string name, std::string testUrl) {
    return connect::lineAnswers(*c, std::move(name), std::move(testUrl));
  };
  ports.raceLines = [c](LineTarget target) { return connect::raceLines(*c, target); };
  ports.connectionCarries = [c](LineTarget target, std::function<bool()> isCurrent) {
    return connect::connectionCarries(*c, std::move(target), std::move(isCurrent));
  };
  // Bound to the check that also looks at the core's byte count, not to the bare
  // localProxyCarries, so an answer from another program on the port does not pass.
  ports.localProxyCarries = [c](int port, std::string testUrl) {
    return connect::coreListenerCarries(*c, port, std::move(testUrl));
  };
  ports.setRunning = [c](bool running, bool initialize) {
    std::function<async::Future<bool>()> task = [c, running, initialize] {
      const auto port = c->read(patchClashConfigProvider).mixedPort;
      return c->notifier(setupActionProvider)
          .setRunning(running, initialize)
          .catchError([port](std::exception_ptr error) -> bool {
            // Rethrown inside the task, so safeRun meets the translated failure and not the raw
            // core code.
            std::rethrow_exception(plainListenerFailure(error, port));
          });
    };
    return globalState().safeRun<bool>(std::move(task)).then([](const std::optional<bool>& done) {
      return done.value_or(false);
    });
  };
  ports.chooseNode = [c](std::string group, std::string proxy) {
    connect::chooseNode(*c, group, proxy);
  };
  ports.lineLabel = [c](const std::string& proxyName) {
    // Two things can be absent: the provider's value, and the list it points to. Either way the
    // proxy name itself is the label. This local does not hide the namespace in
    // lines::lineLabelOf, as a name before :: is looked up only among namespaces and types.
    const auto& lines = c->read(gatewayLinesProvider);
    if (const auto* list = lines.valueOrNull(); list && *list) {
      if (const gateway::GatewayLine* line = (*list)->byProxyName(proxyName))
        return lines::lineLabelOf(*line);
    }
    return proxyName;
  };
  ports.haptic = [] {};  // no haptics on the desktop
  ports.profileSettled = [c] { return settleProfile(c); };
  ports.profileStale = [c] {
    const std::optional<Profile> current = c->read(currentProfileProvider);
    return current && current->isGateway() && c->notifier(gatewaySessionProvider).profileStale();
  };
  return ports;
}

}  // namespace tw::connect
