/*
 * Saves scripts through the scripts notifier and runs downloads under the script's updating key. A
 * finished download goes through the same putScript as a direct save, so both end in the check
 * whether the current profile needs applying again.
 */
#include "actions/scripts_action.h"

#include <utility>

#include "actions/setup_action.h"
#include "actions/updating_track.h"
#include "providers/app/updating_keys.h"
#include "providers/database/library_providers.h"

namespace tw {

const state::NotifierProvider<ScriptsAction> scriptsActionProvider("scriptsActionProvider",
                                                                   state::Lifetime::keepAlive);

void ScriptsAction::putScript(const Script& script) {
  container().notifier(scriptsProvider).put(script);
  applyIfInUse(script.id);
}

async::Future<void> ScriptsAction::updateScript(Script script) {
  auto* self = this;
  return trackUpdating(container().notifier(updatingKeysProvider), script.updatingKey(),
                       [self, script]() -> async::Future<void> {
                         auto updated = script.update(self->ports().appPaths(),
                                                      self->ports().data.downloadText);
                         const Script saved = co_await updated;
                         self->putScript(saved);
                       });
}

// Needs all three: a current profile, the script extend type and this id. A profile that stores
// scriptId 4 but has another extend type is not applied again when script 4 changes.
void ScriptsAction::applyIfInUse(int64_t scriptId) {
  const std::optional<Profile> current = currentProfile();
  if (!current || current->extendType != ExtendType::script || current->scriptId != scriptId)
    return;
  container().notifier(setupActionProvider).applyProfileDebounce(false);
}

}  // namespace tw
