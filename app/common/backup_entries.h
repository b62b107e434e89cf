// BackupEntries: the data files a backup carries, as "/"-separated paths relative to the data
// directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// What the entry list needs of a rule provider: remote ones (with a url) are not backed up,
// their caches are fetched again when needed.
struct RuleProviderFile {
  std::string url;
  std::string fileName;
};

struct BackupEntries {
  // "profiles/<id>.yaml" for each profile, "scripts/<id>.js" for each script, then
  // "providers/rules/<fileName>" for each local rule provider, in that order.
  static std::vector<std::string> of(const std::vector<int64_t>& profileIds,
                                     const std::vector<RuleProviderFile>& ruleProviders,
                                     const std::vector<int64_t>& scriptIds);

  // True for a relative path of plain segments: no leading "/", no "." or ".." segment, no
  // empty segment, no backslash or NUL. Archive entries and backup entries must be safe.
  static bool isSafeRelativePath(const std::string& path);
};

}  // namespace tw
