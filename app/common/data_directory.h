// The data folder is the user's alone: made owner-only at every start, and refused when another
// user owns anything inside it (a shared group could have swapped the preferences or database).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tw {

// The folder, or an entry in it, belongs to another user. what() is the catalog's sentence in
// the loaded language (the system's before the first load), naming the path.
class DataDirectoryNotOwnedError : public std::runtime_error {
 public:
  explicit DataDirectoryNotOwnedError(std::filesystem::path path);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Creates the folder (owner-only) when missing, takes group and other bits off it when present,
// and walks it without following links: the folder or any entry not owned by this user throws
// DataDirectoryNotOwnedError. Other file-system failures throw std::filesystem::filesystem_error.
void secureDataDirectory(const std::filesystem::path& folder);

}  // namespace tw
