/*
 * Lists the paths a backup carries and checks such paths segment by segment. The list itself is
 * unchecked: a file may be absent and a fileName is joined as it stands, so whoever uses the list
 * applies isSafeRelativePath first.
 */
#include "common/backup_entries.h"

namespace tw {

std::vector<std::string> BackupEntries::of(const std::vector<int64_t>& profileIds,
                                           const std::vector<RuleProviderFile>& ruleProviders,
                                           const std::vector<int64_t>& scriptIds) {
  std::vector<std::string> entries;
  entries.reserve(profileIds.size() + ruleProviders.size() + scriptIds.size());
  for (const auto id : profileIds) entries.push_back("profiles/" + std::to_string(id) + ".yaml");
  for (const auto id : scriptIds) entries.push_back("scripts/" + std::to_string(id) + ".js");
  for (const auto& provider : ruleProviders) {
    if (provider.url.empty()) entries.push_back("providers/rules/" + provider.fileName);
  }
  return entries;
}

bool BackupEntries::isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('/', start);
    const std::string segment =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A doubled or trailing "/" shows up as an empty segment: after "a/" start equals the size and
    // substr gives "". Whole segments are compared, so "..a" passes.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (segment.find('\\') != std::string::npos || segment.find('\0') != std::string::npos)
      return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

}  // namespace tw
