// Enumerations of profiles, providers and the core's runtime events and states.
#pragma once

#include "record/enum_meta.h"

namespace tw {

TW_ENUM(ProfileType, file, url, custom);
TW_ENUM(ExtendType, standard, script);
TW_ENUM(ProviderKind, proxy, rule);
TW_ENUM(RuleProviderBehavior, domain, ipcidr, classical);
TW_ENUM(RuleProviderFormat, yaml, text, mrs);

TW_ENUM(CoreEventType, log, delay, request, requestTraffic, dns, loaded, crash, geoUpdate,
        routeChanged, dialerLoop);
TW_ENUM(CoreStatus, connecting, connected, disconnected);
TW_ENUM(DnsQueryInitiator, app, rule, direct, proxy, other);
TW_ENUM(DelayTestPhase, queued, running);
TW_ENUM(UpdatingScope, core, local);
// Code switches on positions: none < success < error.
TW_ENUM(AuthorizeCode, none, success, error);
TW_ENUM(TunAuthorizationState, none, authorized, unauthorized);

}  // namespace tw
