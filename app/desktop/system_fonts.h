// System font families: the installed family names from fontconfig, read on a worker, cleaned for
// display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/async/future.h"

namespace tw::desktop {

// Trims, drops empty and dot-prefixed (hidden) names, keeps the first of each name compared
// case-insensitively, sorts by the lower-case form.
std::vector<std::string> sortFontFamilies(const std::vector<std::string>& names);

// Reads fontconfig's family list on the calling thread (fontconfig is opened at run time, so a
// machine without it only loses the list); throws on failure.
std::vector<std::string> readFontconfigFamilies();

using FontFamiliesReader = std::function<async::Future<std::vector<std::string>>()>;
// The default reader: readFontconfigFamilies on a short-lived worker.
async::Future<std::vector<std::string>> readSystemFontFamiliesOnWorker();

// Never fails: a failing reader logs "loadSystemFontFamilies: <error>" and gives an empty list.
async::Future<std::vector<std::string>> loadSystemFontFamilies(
    FontFamiliesReader reader = readSystemFontFamiliesOnWorker);

}  // namespace tw::desktop
