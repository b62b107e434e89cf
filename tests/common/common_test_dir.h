// A fresh folder per test under the system temporary folder, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "base/unique_id.h"

namespace tw::test {

struct TempDir {
  std::filesystem::path path;
  TempDir() : path(std::filesystem::temp_directory_path() / ("tw-common-" + uniqueId())) {
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

}  // namespace tw::test
