// GroupOption: the optional settings of a proxy group, each owning one field of the record: which
// group types carry it, the value adding it stores, and unsetting it.
#pragma once

#include <optional>
#include <vector>

#include "models/clash/proxy_group.h"
#include "record/enum_meta.h"

namespace tw {

// In the order of the editor's rows, of its add sheet and of the options a group opens with.
TW_ENUM(GroupOption, emptyFallback, url, interval, timeout, maxFailedTimes, lazy, expectedStatus,
        tolerance, defaultSelected, strategy, hashKey, hidden, disableUDP);

enum class GroupOptionSection { healthCheck, other };

GroupOptionSection groupOptionSection(GroupOption o);
// An unset strategy counts as not round-robin.
bool groupOptionAppliesTo(GroupOption o, GroupType type,
                          std::optional<LoadBalanceStrategy> strategy);
// The group with the option's field at the value adding it stores; every other field kept.
ProxyGroup groupOptionReset(GroupOption o, ProxyGroup group);
// The group with the option's field unset.
ProxyGroup groupOptionClear(GroupOption o, ProxyGroup group);
// Set, an empty text included.
bool groupOptionIsSet(GroupOption o, const ProxyGroup& group);
// The options whose field is set, in option order: the rows a group opens with.
std::vector<GroupOption> groupOptionsShownIn(const ProxyGroup& group);
// The empty fallback the group uses: its own when set and not empty, else "COMPATIBLE".
std::string emptyFallbackOf(const ProxyGroup& group);

}  // namespace tw
