// makeRealProfileTask: a profile plus the client's overrides becomes the configuration the core
// runs.
//
//   MakeRealProfileResult r = co_await makeRealProfileTask(std::move(state));
//   // r.yaml: the whole configuration, or only the overlay when state.withBase
//
// Deterministic: equal inputs give byte-equal YAML, so the md5 can skip an unchanged set-up.
#pragma once

#include "common/profile/make_real_profile_state.h"
#include "platform/async/future.h"

namespace tw {

// The processing itself, on the calling thread. Throws MessageException for a broken profile.
MakeRealProfileResult makeRealProfile(MakeRealProfileState state);

// The same in a short-lived worker of the shared pool; the state is moved into the job.
async::Future<MakeRealProfileResult> makeRealProfileTask(MakeRealProfileState state);

}  // namespace tw
