/*
 * Fills a table of callbacks that read the profile list and forward updates and deletions to the
 * profiles notifier, which is looked up anew at each call.
 */
#include "actions/gateway_profile_library.h"

#include "actions/profiles_action.h"
#include "providers/database/profiles_provider.h"

namespace tw {

std::shared_ptr<const GatewayProfileLibrary> actionsProfileLibrary(state::Container& container) {
  // The lambdas keep this raw pointer, so the container must outlive the library.
  state::Container* c = &container;
  auto library = std::make_shared<GatewayProfileLibrary>();
  library->profiles = [c] { return c->read(profilesProvider); };
  library->update = [c](Profile profile) {
    return c->notifier(profilesActionProvider).updateProfile(std::move(profile), true);
  };
  library->remove = [c](std::int64_t id) {
    return c->notifier(profilesActionProvider).deleteProfile(id);
  };
  return library;
}

}  // namespace tw
