// redactLogText: credentials in the URLs of a log line, taken out before the line is printed or
// kept. The core's messages name provider and subscription URLs as the profile spells them.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// "scheme://user:pass@host" becomes "scheme://***@host", and the value of every query
// parameter named like a credential (token, key, password, secret, auth, sign, ...) becomes
// "***"; so does the body of a gateway token and the value of a Bearer or Basic credential
// (base/token_mask.h). Anything else is left as it is; a line with nothing to hide comes back
// unchanged.
std::string redactLogText(std::string_view text);

}  // namespace tw
