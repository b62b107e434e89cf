// ResourcesAction: updating one icon set, rule provider or script, everything at once, and the
// periodic pass over the due ones.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "models/app/clash_provider.h"
#include "models/app/icon_set.h"
#include "models/app/script.h"
#include "models/app/ui_records.h"
#include "actions/action_base.h"

namespace tw {

class ResourcesAction : public ActionBase {
 public:
  async::Future<void> updateIconSet(IconSet set);
  async::Future<void> updateRuleProvider(ClashProvider provider);
  async::Future<void> updateScript(Script script);
  // Every geo file and every remote item at once, skipping items already busy; one message per
  // failure, in the order they happened. Never fails for an item.
  async::Future<std::vector<UpdatingMessage>> updateAll();
  // The due icon sets, scripts and rule providers, one at a time; logs and goes on past a
  // failure; does nothing while geo auto-update is off or a pass runs.
  async::Future<void> autoUpdate();

 private:
  async::Future<void> tryUpdate(std::string label, std::function<async::Future<void>()> operation);

  bool running_ = false;
};

extern const state::NotifierProvider<ResourcesAction> resourcesActionProvider;

// Binds the periodic resource pass to this action.
void bindResourcesPorts(ActionPorts& ports, state::Container& container);

}  // namespace tw
