// FileInfo: size and age of a stored file; getFileInfo reads them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "models/app/date_time.h"

namespace tw {

struct FileInfo {
  int64_t size = 0;
  std::optional<DateTime> lastModified;  // none when the file system gives no credible time

  bool operator==(const FileInfo&) const = default;
};

// None when the file does not exist. A modification time the file system cannot read, or one
// in 1970 or before (local time), is left out; a failure to read the size propagates.
std::optional<FileInfo> getFileInfo(const std::filesystem::path& file);

}  // namespace tw
