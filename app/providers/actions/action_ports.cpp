#include "providers/actions/action_ports.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "common/app_path.h"
#include "providers/actions/holder_ports.h"

namespace tw {

const AppPath& ActionPorts::appPaths() const { return paths ? *paths : AppPath::instance(); }

void endProcessNow(int status) {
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
