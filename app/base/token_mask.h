// The gateway's tokens and the credentials of an Authorization header, recognised by their
// shape, for masking wherever text leaves the program or is shown: the log lines (kept already
// masked) and the support diagnostic mask them the same way.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// "twa_…", "twr_…", "twd_…" (any body), and "at_…" / "rt_…" with a body of 16 or more of
// [A-Za-z0-9_-], each at the start of a word (also right after an escaped character such as
// "%22" or "\u0022"): the prefix stays and the body becomes `mask`.
std::string maskGatewayTokens(std::string_view text, std::string_view mask);

// "Bearer <value>" and "Basic <value>" (any case, at the start of a word; the gap may be spaces,
// "+" or "%20"): the scheme stays, one space, then `mask`. With `tokenLikeOnly`, only a value that
// reads as a credential (a digit, a character of base64 or both cases) goes, so "basic settings" in
// running text stays.
std::string maskAuthValues(std::string_view text, std::string_view mask,
                           bool tokenLikeOnly = false);

}  // namespace tw
