// Free names for new proxies and groups, names of decoded share links, and the merge of a
// re-decoded proxy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "record/json.h"

namespace tw {

// The wanted name when free, else the first free of name-01, name-02, ... name-99, name-100;
// the chosen name is added to `taken`, so one set names a batch distinctly.
std::string freeProxyName(const std::string& wanted, std::unordered_set<std::string>& taken);
// name + "-" + the number padded to two digits.
std::string numberedName(const std::string& name, long long number);
// A link name that counts as none: empty, or a hyphen followed only by digits.
bool isUnnamedLinkName(std::string_view name);
// The decoded "name" trimmed; for an unnamed link its "server", else its "type".
std::string linkProxyName(const Json& definition);

// Keeps the fields a share link cannot carry when a proxy is replaced by what its edited link
// decodes to; a changed type or an absent link form carries nothing over.
Json withUnlinkedFields(const Json& decoded, const std::optional<Json>& oldLinkForm,
                        const Json& oldDefinition);
// The merge rule itself, recursive over sections that are maps on all three sides.
Json withUnlinked(const Json& decoded, const Json& oldDefinition, const Json& linkForm);

}  // namespace tw
