// DNS query events: the stand-in resolves a connection's domain through the system and reports
// the query as the real core does ("dns" events), so the client's DNS page has something to show.
#pragma once

#include <string>

#include "core_state.h"

namespace standin {

// Resolves `domain` (not an address literal) and pushes one "dns" event with its answers,
// response code and delay. Addresses are not queries and push nothing.
void reportDnsQuery(CoreState& state, const std::string& domain);

}  // namespace standin
