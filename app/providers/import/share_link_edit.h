// ShareLinkEdit: what an edited text of share links (one proxy per line) means for the stored
// custom proxies: kept, new, dropped and reused proxies, names, and where unlinked proxies go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/clash/custom_proxy.h"

namespace tw {

// A share link longer than this is refused before the core reads it.
inline constexpr std::size_t kShareLinkMaxLength = 16 * 1024;
// So is a whole text of links larger than this (thousands of proxies fit many times over).
inline constexpr std::size_t kShareLinksMaxBytes = 16 * 1024 * 1024;

struct ShareLinkEntry {
  std::optional<CustomProxy> kept;  // the unchanged proxy this line stands for
  int line = 0;                     // counted from 1 over all lines, empty ones included
  std::string link;                 // trimmed
  bool operator==(const ShareLinkEntry&) const = default;
};

class ShareLinkEdit {
 public:
  std::vector<CustomProxy> proxies;  // as before the edit, in list order
  std::vector<std::string> links;    // by position; empty for a proxy without one
  std::vector<ShareLinkEntry> entries;

  static std::string textOf(const std::vector<std::string>& links);
  static ShareLinkEdit read(std::string_view text, std::vector<std::string> links,
                            std::vector<CustomProxy> proxies);

  // Proxy id to its link, for each linked proxy that no line kept, in list order.
  std::vector<std::pair<int64_t, std::string>> droppedLinks() const;
  // The entries without a kept proxy, in text order.
  std::vector<ShareLinkEntry> pending() const;
  // The complete new list: `decoded` holds each pending line's definitions by line number,
  // `droppedDecoded` each dropped proxy's own link decoded back, by proxy id.
  std::vector<CustomProxy> apply(const std::map<int, std::vector<Json>>& decoded,
                                 const std::set<std::string>& reserved,
                                 const std::map<int64_t, Json>& droppedDecoded) const;
};

// One new proxy per definition, each under a name clashing with nothing.
std::vector<CustomProxy> importedCustomProxies(const std::vector<Json>& decoded,
                                               const std::vector<CustomProxy>& existing,
                                               const std::set<std::string>& reserved);

}  // namespace tw
