// The shared enumerations, in one include.
#pragma once

#include "enum/core_enums.h"
#include "enum/profile_enums.h"
#include "enum/settings_enums.h"
#include "enum/view_enums.h"
