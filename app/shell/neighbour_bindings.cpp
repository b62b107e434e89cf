#include "shell/neighbour_bindings.h"

#include "common/base/app_path.h"
#include "common/base/not_available.h"
#include "models/app/script.h"
#include "providers/actions/action_ports.h"
#include "quor_api/binding/script_eval.h"

namespace tw {

void bindScriptPorts(ActionPorts& ports, const AppPath& paths) {
  ports.data.scriptContent = [paths](const Script& script) { return script.content(paths); };
  // The engine speaks JSON text; an answer that is not JSON fails like any script error.
  ports.data.evaluateScript = [](const std::string& script, const Json& config) {
    return quor::evaluateScript(script, config.dump()).then([](const std::string& answer) {
      return Json::parse(answer);
    });
  };
}

void bindGatewayProfilePort(ActionPorts& ports) {
  ports.data.gatewayFetchFor = [](const Profile& profile) -> ProfileFetch {
    if (!profile.isGateway()) return ProfileFetch();
    return [] {
      return async::makeFailedFuture<ProfileFetchResult>(NotAvailableError("The gateway profile"));
    };
  };
}

}  // namespace tw
