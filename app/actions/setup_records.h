// Records of one set-up: what building yields, the inputs compared for a skip, the outcome.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/profile/make_real_profile_state.h"
#include "models/app/core_params.h"
#include "models/app/network_props.h"
#include "models/app/setup_state.h"
#include "models/clash/patch_clash_config.h"
#include "record/json.h"
#include "platform/async/future.h"

namespace tw {

struct SetupResult {
  std::optional<SetupBase> base;  // the file road only
  ProfileCounts counts;
  std::string md5;
  std::string yaml;
  bool operator==(const SetupResult&) const = default;
};

// What a set-up consumed; equal inputs mean the core already runs their configuration.
struct SetupInputs {
  SetupState setupState;
  PatchClashConfig patch;  // the effective one
  NetworkProps network;
  SetupParams appliedParams;  // without the selected map
  bool operator==(const SetupInputs&) const = default;
};

struct InjectedProviders {
  Json proxies = Json::object();
  Json rules = Json::object();
};

enum class SetupTaskResult { completed, failed, handoffToCoreRestart };

struct ApplyOptions {
  bool force = false;
  // Runs alongside the core call; its failure, or the apply step's, is rethrown to the caller.
  std::function<async::Future<void>()> preloadInvoke;
  bool silence = false;
};

}  // namespace tw
