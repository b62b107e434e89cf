// instanceSocketPath: where one data folder's running client listens for a second start.
#pragma once

#include <filesystem>
#include <string_view>

namespace tw {

// `name` in the data folder while that fits a Unix socket address (staging name included);
// else in $XDG_RUNTIME_DIR when it is private to this user, or in an owner-only folder
// /tmp/tarnwick-<uid>-<digest>, both named by a digest of the data folder's path, so every start
// with that data folder finds the same socket. A /tmp folder that is not a folder of this user
// nobody else may enter is never used: the data folder's own name is returned, and listening
// there fails with its reason.
std::filesystem::path instanceSocketPath(const std::filesystem::path& dataDir,
                                         std::string_view name);

}  // namespace tw
