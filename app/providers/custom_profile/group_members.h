// The one ordered member list of a proxy group (or of a provider's filters) and its mapping to the
// record's fields: proxies, use with use-position, the include-all switches, the two filters and
// memberLayout, which keeps the editor's order across kinds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/clash/proxy_group.h"
#include "models/clash/proxy_provider_options.h"

namespace tw {

// The value names are stored in memberLayout; keep them.
enum class MemberKind { proxy, provider, allProxies, allProviders, filter, excludeFilter };
std::string_view memberKindName(MemberKind kind);

struct Member {
  MemberKind kind = MemberKind::proxy;
  std::string name;
  bool operator==(const Member&) const = default;
};

// The pieces between backticks, empty ones dropped; none for an absent field.
std::vector<std::string> filterParts(const std::optional<std::string>& text);
// Absent for no parts, else the parts with one backtick between each two.
std::optional<std::string> joinFilterParts(const std::vector<std::string>& parts);

std::vector<std::string> memberNamesOf(const ProxyGroup& group, MemberKind kind);
// Only that kind's field changes; a kind with no names becomes absent.
ProxyGroup withMemberNames(ProxyGroup group, MemberKind kind,
                           const std::vector<std::string>& names);

// The built-in targets the member picker offers, in its order (not the copy naming's).
const std::vector<std::string>& memberPickerBuiltinNames();

std::vector<Member> membersOf(const ProxyGroup& group);
std::vector<Member> membersOf(const ProxyProviderOptions& options);
// Fields whose names are unchanged keep their stored form; the order fields take their minimal
// form.
ProxyGroup withMembers(const ProxyGroup& group, const std::vector<Member>& members);

// Where `proxies[index]` stands in membersOf(group), when taking that one proxy out changes the
// member list by that one entry alone (and so putting it back there adds just it); none when
// more moves (providers placed among the proxies, or a layout behind a proxy that is not the
// last of its run). Costs no member list.
std::optional<size_t> loneProxyPlace(const ProxyGroup& group, size_t index);
ProxyProviderOptions withMembers(const ProxyProviderOptions& options,
                                 const std::vector<Member>& members);

}  // namespace tw
