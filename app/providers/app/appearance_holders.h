// What the theme page reads of the desktop: the installed font families, and the desktop's text
// scale factor (the theme manager keeps it current).
#pragma once

#include <string>
#include <vector>

#include "platform/state/async_provider.h"
#include "platform/state/notifier.h"
#include "providers/app/value_holder.h"

namespace tw {

// Read on a worker when first watched, released once nothing watches: each visit of the font
// family page reads the list again. An unreadable list is empty.
extern const state::AsyncProvider<std::vector<std::string>> systemFontFamiliesProvider;

TW_VALUE_HOLDER(SystemTextScale, double, 1.0);
extern const state::NotifierProvider<SystemTextScale> systemTextScaleProvider;

}  // namespace tw
