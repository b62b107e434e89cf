// The check every profile road runs on a new file before it replaces the old one: pages and rule
// lists are refused before the core sees them, and the core's refusal becomes the catalog's text.
#pragma once

#include <cstddef>
#include <string>

#include "actions/core_facade.h"
#include "base/capped_inflate.h"
#include "platform/async/future.h"

namespace tw {

// The empty text when the file may replace the profile's, else the message shown to the user.
// A file over `maxBytes` (a download's own cap, so an imported file gets no more) is refused
// before anything reads it.
async::Future<std::string> checkProfileFile(CoreFacade& core, std::string path,
                                            std::string ageSecretKey,
                                            std::size_t maxBytes = kMaxDownloadBytes);

// What the user reads when the core refuses a configuration it was handed: the catalog's text;
// the core's own words go to the log.
std::string coreRefusalText(const std::string& coreError);

// The core's reason without the file's own path, which is an internal staging name.
std::string refusalReason(std::string error, const std::string& path);

}  // namespace tw
