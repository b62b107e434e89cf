// StoreAction: the debounced settings write, the removal of orphan files, and clearing all data.
#pragma once

#include "actions/action_base.h"

namespace tw {

class StoreAction : public ActionBase {
 public:
  void savePreferencesDebounce();
  async::Future<void> shakingStore();
  // Drops every profile's core state, removes the user's data and runs the exit without saving.
  async::Future<void> handleClear();
};

extern const state::NotifierProvider<StoreAction> storeActionProvider;

}  // namespace tw
