// compactError: the short text of a failure for logs and messages.
#pragma once

#include <exception>
#include <string>

namespace tw {

// HttpClientException: "HttpClientException(<kind>)" plus ", HTTP <status>" when an answer came;
// any other std::exception its what(); anything else "Unknown error".
std::string compactError(const std::exception_ptr& error);
std::string compactError(const std::exception& error);

// The one warning line of a failure nobody waits for: "exception: <error> stack: <where>".
// C++ keeps no stack trace, so the stack part says so.
void logUncaughtError(const std::exception_ptr& error);

}  // namespace tw
