/*
 * Turns a caught failure into one short text and writes failures nobody awaited to the application
 * log. The exception_ptr form rethrows to learn the type, then passes standard exceptions to the
 * reference form, which holds the HTTP case.
 */
#include "base/compact_error.h"

#include "base/stack_trace.h"

#include "base/common_print.h"
#include "base/http_client_exception.h"

namespace tw {

const char* httpErrorKindName(HttpErrorKind kind) {
  switch (kind) {
    case HttpErrorKind::connectionTimeout:
      return "connectionTimeout";
    case HttpErrorKind::sendTimeout:
      return "sendTimeout";
    case HttpErrorKind::receiveTimeout:
      return "receiveTimeout";
    case HttpErrorKind::badCertificate:
      return "badCertificate";
    case HttpErrorKind::badResponse:
      return "badResponse";
    case HttpErrorKind::cancel:
      return "cancel";
    case HttpErrorKind::connectionError:
      return "connectionError";
    // With no default label, a value outside the enum's names also ends at "unknown" below.
    case HttpErrorKind::unknown:
      break;
  }
  return "unknown";
}

std::string compactError(const std::exception& error) {
  // A badResponse with status 404 reads "HttpClientException(badResponse), HTTP 404"; what() is
  // not used for this type.
  if (const auto* http = dynamic_cast<const HttpClientException*>(&error)) {
    std::string text = std::string("HttpClientException(") + httpErrorKindName(http->kind()) + ")";
    if (http->status()) text += ", HTTP " + std::to_string(*http->status());
    return text;
  }
  return error.what();
}

std::string compactError(const std::exception_ptr& error) {
  // std::rethrow_exception requires a non-null pointer, so null is answered first.
  if (!error) return "Unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return compactError(e);
  } catch (...) {
    return "Unknown error";
  }
}

void logUncaughtError(const std::exception_ptr& error) {
  commonPrint().log("exception: " + compactError(error) + " stack: " + currentStackTrace(),
                    LogLevel::warning);
}

}  // namespace tw
