/*
 * Stores scripts and re-applies the set-up when the changed script is the one the current profile
 * uses. updateScript downloads first and then goes through putScript, so a fetched script and one
 * put directly both end in applyIfInUse.
 */
#include "providers/actions/scripts_action.h"

#include <exception>
#include <utility>

#include "providers/actions/setup_action.h"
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
  auto& keys = container().notifier(updatingKeysProvider);
  const std::string key = script.updatingKey();
  const int64_t token = keys.start(key);
  std::exception_ptr failure;
  try {
    auto updated = script.update(ports().appPaths(), ports().data.downloadText);
    const Script saved = co_await updated;
    putScript(saved);
  } catch (...) {
    // The exception is held so that the updating mark is released before the caller sees the
    // failure.
    failure = std::current_exception();
  }
  // The holder may be gone when the container closed during the download.
  if (keys.mounted()) keys.stop(key, token);
  if (failure) std::rethrow_exception(failure);
}

void ScriptsAction::applyIfInUse(int64_t scriptId) {
  const std::optional<Profile> current = currentProfile();
  // Script 5 leads to a re-apply only while the current profile has extendType script and scriptId
  // 5; a profile that names 5 under another extendType is left alone.
  if (!current || current->extendType != ExtendType::script || current->scriptId != scriptId)
    return;
  container().notifier(setupActionProvider).applyProfileDebounce(false);
}

}  // namespace tw
