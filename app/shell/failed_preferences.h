// handleFailedPreference: a settings store that did not open is offered for clearing, then the
// client exits.
#pragma once

#include <functional>

#include "platform/async/future.h"

namespace tw {

struct FailedPreferenceSteps {
  std::function<async::Future<bool>()> askToClear;  // the "Tip" dialog: true for confirm
  std::function<void()> deleteStore;                // removes the unreadable file
  std::function<async::Future<void>()> exitWithoutSaving;
};

// True when the store opened and start-up goes on. Otherwise asks, deletes the file only on
// confirm, and exits without writing the store whatever the answer; resolves false.
async::Future<bool> handleFailedPreference(bool storeOpened, FailedPreferenceSteps steps);

}  // namespace tw
