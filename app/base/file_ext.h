// File helpers: safe and atomic writes, safe deletes and copies, strict UTF-8 reads, private files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

using Path = std::filesystem::path;

// Creates the folder and its missing parents, each owner-only (0700) whatever the umask;
// existing folders are left as they are. Failures throw std::filesystem::filesystem_error.
void createPrivateDirectories(const Path& folder);

// Creates the file with its missing folders when absent, then writes the bytes as its whole
// content; the file is owner-only (0600). Failures throw std::filesystem::filesystem_error.
void safeWriteAsBytes(const Path& file, std::string_view bytes);
void safeWriteAsString(const Path& file, std::string_view text);

// Writes target + "." + pid + "." + a per-write count + ".tmp" beside the target (creating the
// folder), flushes it to disk and renames it onto the target, retrying a refused rename up to 10
// times 50 ms apart. A reader never sees half a file. On failure the temporary file is removed and
// the error rethrown. A new target is owner-only; an existing one keeps its permissions.
void writeAsStringAtomically(const Path& target, std::string_view text);

// Deletes the entry when it exists (a link itself, never what it points to); a missing entry
// is no error. A non-empty folder needs recursive.
void safeDelete(const Path& entry, bool recursive = false);
// A file, or a folder with everything in it; missing is no error.
void safeDeletePath(const Path& entry);

// When source exists: creates the target's folders and copies over the target. When it does
// not: creates source empty and copies nothing.
void safeCopy(const Path& source, const Path& target);

// True when the file starts with the ASCII armour header of the age format.
bool isAgeEncrypted(const Path& file);

// The file's bytes as UTF-8; none when the file does not exist. Malformed UTF-8 throws
// std::runtime_error "Invalid UTF-8 in <path>".
std::optional<std::string> readTextFile(const Path& file);

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// Creates a new file exclusively (never follows or reuses an existing name), mode 0600, and
// writes the bytes. Throws when the name exists.
void createPrivateFile(const Path& file, std::string_view bytes = {});

}  // namespace tw
