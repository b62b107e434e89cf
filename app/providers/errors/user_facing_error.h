// userFacingErrorMessage: the one table from a typed failure to the sentence a user reads; no
// exception class name ever reaches a user.
#pragma once

#include <exception>
#include <string>

namespace tw {

class AppLocalizations;

// First match wins: a network failure's text (downloads, WebDAV, the core's own fetches), a
// missing age key, the core's rule-set codes, a gateway failure's text, a failed database write,
// a MessageException's own (catalog) text; anything else reads as the generic catalog text and
// its raw text goes to the log only.
std::string userFacingErrorMessage(const std::exception_ptr& error, const AppLocalizations& l10n);

}  // namespace tw
