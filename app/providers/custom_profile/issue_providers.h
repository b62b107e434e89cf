// The issue holders of profiles built in the client, the core's verdicts on custom proxies, and
// their cache.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "models/clash/custom_profile_data.h"
#include "record/json.h"
#include "platform/async/future.h"
#include "platform/state/async_provider.h"
#include "platform/state/family.h"
#include "platform/state/provider.h"
#include "providers/custom_profile/profile_checks.h"
#include "providers/custom_profile/verdict_cache.h"

namespace tw {

// The core's judgement of proxy definitions, one text per definition in order, empty when
// accepted (the core controller's validateProxies). The bootstrap overrides this seam with
// the controller; unset, reading it fails, and so does the core-errors holder.
using ProxyValidator =
    std::function<async::Future<std::vector<std::string>>(std::vector<Json> definitions)>;
extern const state::Provider<ProxyValidator> proxyValidatorProvider;

using CoreErrorMap = std::unordered_map<int64_t, std::string>;

// All released when unwatched.
// The issues of one profile; the empty value while its data is not loaded.
extern const state::Family<int64_t, state::Provider<CustomProfileIssues>>
    customProfileIssuesProvider;
// The name clashes and core rejections of each pool proxy; a proxy clashes with the groups
// of every profile.
extern const state::Provider<ProxyIssueList> customProxyListIssuesProvider;
// Proxy id to the core's rejection text. A definition is sent to the core once while the
// cache lives; a failed call is not retried until the pool changes.
extern const state::AsyncProvider<CoreErrorMap> customProxyCoreErrorsProvider;
// Published once, empty; filled in place by the core-errors holder, which notifies nobody.
extern const state::Provider<std::shared_ptr<CustomProxyVerdicts>> customProxyVerdictsProvider;

}  // namespace tw
