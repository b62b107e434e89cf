// Every database-backed holder in one include.
#pragma once

#include "providers/database/custom_proxies_provider.h"
#include "providers/database/database_provider.h"
#include "providers/database/dialers_provider.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"
