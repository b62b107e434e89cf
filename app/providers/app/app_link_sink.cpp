/*
 * Provides a function that adds the given link to appLinks(), which is looked up on each call.
 */
#include "providers/app/app_link_sink.h"

#include "desktop/link/app_links.h"

namespace tw {

const state::Provider<AppLinkSink> appLinkSinkProvider(
    "appLinkSinkProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> AppLinkSink { return [](const std::string& uri) { appLinks().add(uri); }; });

}  // namespace tw
