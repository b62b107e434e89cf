// Small file helpers: owner-only folders, atomic writes and whole-file reads.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace tw::gateway_standin {

// Creates the folder (and parents) and sets it to 0700.
void makePrivateDir(const std::string& path);
// Writes to "<path>.tmp" with the given mode, then renames over the path.
void writeFileAtomically(const std::string& path, const std::string& content, mode_t mode);
std::optional<std::string> readFile(const std::string& path);

}  // namespace tw::gateway_standin
