// ActionBase: what every action object shares: an empty holder value, the core facade and the
// ports.
#pragma once

// Each action is the notifier of a keepAlive holder named after it (setupActionProvider, ...):
// the container makes it on first read and keeps it, so its fields last as long as the App.

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/async/debouncer.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"
#include "actions/action_ports.h"
#include "actions/core_facade.h"

namespace tw {

// The application-wide debouncer; keys are the FunctionTag names (per-item keys add ":" + name).
using AppDebouncer = async::Debouncer<std::string>;
extern const state::Provider<std::shared_ptr<AppDebouncer>> appDebouncerProvider;

class ActionBase : public state::Notifier<std::monostate> {
 public:
  std::monostate build(state::Ref&) override { return {}; }

 protected:
  CoreFacade& core() const { return *read(coreFacadeProvider); }
  const ActionPorts& ports() const { return *read(actionPortsProvider); }
  AppDebouncer& debouncer() const { return *read(appDebouncerProvider); }
  // The current profile through the ports (the holder's lookup unless a bench gives its own).
  std::optional<Profile> currentProfile() const;
};

}  // namespace tw
