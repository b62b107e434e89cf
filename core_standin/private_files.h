// Files the core writes hold proxy passwords: owner-only folders and files, whole or not at all.
#pragma once

#include <filesystem>
#include <string_view>

namespace standin {

// The folder and its missing parents, each made 0700; existing folders are left alone.
// Throws std::filesystem::filesystem_error.
void makePrivateFolders(const std::filesystem::path& folder);
// A new file (refused when it exists or is a link), 0600, with the bytes; removed again when
// writing fails. Throws std::filesystem::filesystem_error.
void writeNewPrivateFile(const std::filesystem::path& file, std::string_view bytes);
// The bytes through a temporary file beside the target and a rename, so a reader never sees
// half a file; a new target is 0600, an existing one keeps its mode. Missing folders are made
// private. Throws std::filesystem::filesystem_error.
void replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace standin
