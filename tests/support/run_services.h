// RunServices: what a run installs for the code below the shell (the data directory's layout,
// the row ids, the worker pool), for a test that has no run.
#pragma once

#include <filesystem>
#include <optional>

#include "base/app_path.h"
#include "base/installed.h"
#include "base/snowflake.h"
#include "platform/async/worker_pool.h"

namespace tw::test {

// Made in the run's order and gone in reverse; a test that lays out its own data directory
// passes it here. Nested inside another (the binary's environment) it wins while it lives.
struct RunServices {
  explicit RunServices(std::optional<std::filesystem::path> dataDir = std::nullopt)
      : paths(std::move(dataDir)) {}
  RunServices(const std::filesystem::path& dataDir, const std::filesystem::path& executableDir,
              const std::filesystem::path& tempDir)
      : paths(dataDir, executableDir, tempDir) {}

  InstalledService<AppPath> paths;
  InstalledService<Snowflake> ids;
  InstalledService<async::WorkerPool> workers;
};

}  // namespace tw::test
