#include "models/app/file_info.h"

#include <chrono>

namespace tw {

std::optional<FileInfo> getFileInfo(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  FileInfo info;
  info.size = static_cast<int64_t>(std::filesystem::file_size(file));
  const auto written = std::filesystem::last_write_time(file, ec);
  if (!ec) {
    const auto sys = std::chrono::file_clock::to_sys(written);
    const DateTime t = std::chrono::time_point_cast<std::chrono::microseconds>(sys);
    if (toLocalFields(t).year > 1970) info.lastModified = t;
  }
  return info;
}

}  // namespace tw
