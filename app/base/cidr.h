// CIDR arithmetic: validation and the subtraction of address blocks that TUN routes need.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// "address/prefix" with an IPv4 or IPv6 address and a prefix within the family's width.
bool isCidr(std::string_view text);

// Included minus excluded, per family (IPv4 first, then IPv6), as the fewest CIDR blocks in
// ascending order. Invalid entries are ignored; addresses are cut to their network address; a
// family without a valid included block counts as its whole address space. Pure; see
// cidr_task.h for the worker-run form.
std::vector<std::string> subtractCidrs(const std::vector<std::string>& included,
                                       const std::vector<std::string>& excluded);

}  // namespace tw
