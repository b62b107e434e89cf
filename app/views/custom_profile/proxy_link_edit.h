// The held proxy edited as one share link: what the entered link reads as, and the proxy it
// makes of the held one. Only the core reads and writes links.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "platform/async/future.h"
#include "providers/custom_profile/share_link_codec.h"
#include "record/json.h"

namespace tw::views {

// The definition `text` reads as, one decode call with the starting link `start` (empty: none):
// with the same type as `held`, the settings of `held` that the starting link could not carry
// stay. Fails as a MessageException when the text is too long, reads as no proxy or as several.
async::Future<Json> readOneLink(ShareLinkCodec codec, std::string text, std::string start,
                                Json held);

// The proxy `decoded` makes of `held`: the held id, order and empty rows; without a name of
// its own the held name, else the link's name made free against the built-in names, `groups`
// and the other proxies of `pool`.
CustomProxy linkedProxy(const CustomProxy& held, const Json& decoded,
                        const std::vector<CustomProxy>& pool, const std::set<std::string>& groups);

}  // namespace tw::views
