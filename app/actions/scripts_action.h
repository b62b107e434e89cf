// ScriptsAction: storing a script and downloading it from its URL; a change to the script the
// current profile runs applies that profile again.
#pragma once

#include "models/app/script.h"
#include "actions/action_base.h"

namespace tw {

class ScriptsAction : public ActionBase {
 public:
  // Publishes the script at once (written in the background).
  void putScript(const Script& script);
  // Busy under the script's key while it runs; a failed download leaves file and record as
  // they were.
  async::Future<void> updateScript(Script script);

 private:
  void applyIfInUse(int64_t scriptId);
};

extern const state::NotifierProvider<ScriptsAction> scriptsActionProvider;

}  // namespace tw
