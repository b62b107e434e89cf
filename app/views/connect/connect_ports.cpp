#include <memory>
#include <utility>

#include "gateway/gateway_content_records.h"
#include "providers/actions/setup_action.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/global_state.h"
#include "views/connect/connect_flow.h"
#include "views/connect/enhanced_mode.h"
#include "views/connect/node_choice.h"
#include "views/lines/line_labels.h"

namespace tw::connect {

ConnectPorts ConnectPorts::live(state::Container& container, AskMessage ask, Alert alert) {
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
  ports.localProxyCarries = [](int port, std::string testUrl) {
    return connect::localProxyCarries(port, std::move(testUrl));
  };
  ports.setRunning = [c](bool running, bool initialize) {
    std::function<async::Future<bool>()> task = [c, running, initialize] {
      return c->notifier(setupActionProvider).setRunning(running, initialize);
    };
    return globalState().safeRun<bool>(std::move(task)).then([](const std::optional<bool>& done) {
      return done.value_or(false);
    });
  };
  ports.chooseNode = [c](std::string group, std::string proxy) {
    connect::chooseNode(*c, group, proxy);
  };
  ports.lineLabel = [c](const std::string& proxyName) {
    const auto& lines = c->read(gatewayLinesProvider);
    if (const auto* list = lines.valueOrNull(); list && *list) {
      if (const gateway::GatewayLine* line = (*list)->byProxyName(proxyName))
        return lines::lineLabelOf(*line);
    }
    return proxyName;
  };
  ports.haptic = [] {};  // no haptics on the desktop
  return ports;
}

}  // namespace tw::connect
