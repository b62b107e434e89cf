// Owner-only files for secrets: created 0600 in one step and replaced through a temporary file and
// a rename.
#pragma once

#include <optional>
#include <string>

namespace tw::secure {

// Writes `bytes` to path + ".tmp" (created owner-only, flushed to disk), then renames it over
// `path`; parent folders are created (owner-only) when missing. Throws std::runtime_error.
void writeOwnerOnlyAtomically(const std::string& path, const std::string& bytes);
// The whole file, or none when it does not exist. Throws std::runtime_error on other failures.
std::optional<std::string> readWholeFile(const std::string& path);
bool fileExists(const std::string& path);

}  // namespace tw::secure
