/*
 * Defines the installed font families, loaded on demand and released when unwatched, and the text
 * scale, which is kept alive without watchers.
 */
#include "providers/app/appearance_holders.h"

#include "desktop/system_fonts.h"

namespace tw {

const state::AsyncProvider<std::vector<std::string>> systemFontFamiliesProvider(
    "systemFontFamiliesProvider", state::Lifetime::autoDispose,
    [](state::Ref&) { return desktop::loadSystemFontFamilies(); });

const state::NotifierProvider<SystemTextScale> systemTextScaleProvider("systemTextScaleProvider",
                                                                       state::Lifetime::keepAlive);

}  // namespace tw
