// The question before proxies of the pool are deleted: the custom profiles that still name them
// (a group, a rule, a dialer binding, DNS or NTP), or the fallback when none does. It only warns;
// the profiles then report the missing proxies as issues.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "platform/async/future.h"
#include "platform/state/container.h"

namespace tw::views {

async::Future<QString> proxyDeleteText(state::Container& container,
                                       const std::vector<CustomProxy>& pool,
                                       const std::vector<int64_t>& ids, QString fallback);

}  // namespace tw::views
