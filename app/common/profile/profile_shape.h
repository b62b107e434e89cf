// What a downloaded or imported profile file holds, read from its top-level keys only: the road
// decides from it whether a refused file may become a list of proxies, and which error to show.
#pragma once

#include <filesystem>
#include <string_view>

namespace tw {

enum class ProfileShape {
  // A mapping with keys besides "proxies" (groups, rules, providers, ports, dns ...).
  fullConfig,
  // A mapping whose only key is "proxies".
  proxyList,
  // A mapping whose only key is "payload": a rule provider's file, not a profile.
  ruleList,
  // An HTML page: a panel's or a dead link's answer instead of a profile.
  webPage,
  // No top-level keys: share links, base64 or anything else.
  other,
};

ProfileShape profileShapeOf(std::string_view text);
// Reads the file; a file that cannot be read is `other`.
ProfileShape profileShapeOfFile(const std::filesystem::path& file);

}  // namespace tw
