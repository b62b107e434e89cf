/*
 * Gates start-up on the settings store: an open store passes straight through, otherwise the steps
 * run strictly one after another.
 */
#include "shell/failed_preferences.h"

#include "platform/async/async.h"

namespace tw {

async::Future<bool> handleFailedPreference(bool storeOpened, FailedPreferenceSteps steps) {
  if (storeOpened) co_return true;
  const bool clear = co_await steps.askToClear();
  // Deletion comes before the exit step, so a confirmed clear is carried out before the client
  // starts to leave.
  if (clear) steps.deleteStore();
  co_await steps.exitWithoutSaving();
  co_return false;
}

}  // namespace tw
