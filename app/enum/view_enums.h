// Enumerations of pages, navigation, layout classes, message levels and work-in-progress keys.
#pragma once

#include "record/enum_meta.h"

namespace tw {

TW_ENUM(PageLabel, dashboard, proxies, profiles, tools, requests, resources, connections, dns,
        services);
TW_ENUM(NavigationItemMode, mobile, desktop, more, moreFull);
// Positions order the classes from narrow to wide.
TW_ENUM(ViewMode, mobile, laptop, desktop);
TW_ENUM(MessageLevel, info, success, warning, error);
TW_ENUM(RecordTone, neutral, warning, error);
TW_ENUM(TrafficUnit, B, KB, MB, GB, TB);
TW_ENUM(Language, yaml, javaScript, json);

TW_ENUM(FunctionTag, updateConfig, updateGroups, applyProfile, savePreferences, changeProxy,
        updateDelay, autoLaunch, logs, requests, dnsQueries, loadedProvider, suspend,
        coreErrorNotifier, dialerLoopNotifier, clearDnsCache);
TW_ENUM(LoadingTag, profiles, scripts, ruleProviders, iconSets, backup_restore, proxies,
        checkUpdate);

// mobile up to 600 logical pixels, laptop up to 840, desktop beyond (and for a width that is no
// number).
ViewMode viewModeForWidth(double width);

}  // namespace tw
