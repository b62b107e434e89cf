/*
 * Supplies what stands behind the action ports: the data paths, the holder that fills the default
 * ports from the container, and the list of ports that still have no neighbour. It also holds the
 * abrupt end of the process, which skips normal teardown.
 */
#include "actions/action_ports.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "base/app_path.h"
#include "actions/holder_ports.h"

namespace tw {

const AppPath& ActionPorts::appPaths() const { return paths ? *paths : AppPath::instance(); }

std::vector<std::string> unboundPorts(const ActionPorts& ports) {
  std::vector<std::string> names;
  // A null name means the port has nothing to report.
  auto note = [&names](const char* name) {
    if (name) names.emplace_back(name);
  };
  const DesktopPorts& d = ports.desktop;
  note(unboundName(d.bootGuardExit));
  note(unboundName(d.saveConfig));
  note(unboundName(d.closeDatabase));
  note(unboundName(d.setClipboard));
  note(unboundName(d.localIpAddress));
  note(unboundName(d.authorizeCore));
  note(unboundName(d.autoCheckUpdate));
  note(unboundName(d.checkUpdateByUser));
  note(unboundName(d.platformIsDark));
  if (!d.tray) names.emplace_back("The tray");
  const DataPorts& data = ports.data;
  note(unboundName(data.scriptContent));
  note(unboundName(data.evaluateScript));
  if (!data.downloadProfile) names.emplace_back("Downloading profiles");
  note(unboundName(data.downloadText));
  note(unboundName(data.gatewayFetchFor));
  note(unboundName(data.signedIn));
  note(unboundName(data.storedProfileIds));
  note(unboundName(data.scriptIds));
  note(unboundName(data.ruleProviderFileNames));
  const NeighbourPorts& n = ports.neighbours;
  note(unboundName(n.updateGroups));
  note(unboundName(n.autoUpdateProfiles));
  note(unboundName(n.autoUpdateResources));
  note(unboundName(n.updateProfiles));
  note(unboundName(n.delayTestGroups));
  note(unboundName(n.cancelDelayTests));
  note(unboundName(n.updateCurrentGroupName));
  note(unboundName(n.prepareRuleProvider));
  // One operation can stand behind two ports.
  std::sort(names.begin(), names.end());
  // std::unique drops neighbouring equals, so the sort has to come first. "Updating profiles"
  // stands behind autoUpdateProfiles and updateProfiles and is listed once.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void endProcessNow(int status) {
  // std::_Exit need not flush open streams, so buffered output is pushed out before it.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // Static destructors could run while workers still hold their objects; nothing is left to save.
  std::_Exit(status);
}

const state::Provider<std::shared_ptr<const ActionPorts>> actionPortsProvider(
    "actionPortsProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      return std::make_shared<const ActionPorts>(holderPorts(ref.container()));
    });

}  // namespace tw
