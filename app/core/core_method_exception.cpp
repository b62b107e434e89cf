/*
 * Formats a failed core call as one line of text and decides how loudly a failure is logged. The
 * text is built once, in the constructor, and is then served by both what() and toString().
 */
#include "core_method_exception.h"

#include "platform/async/errors.h"

namespace tw::core {
namespace {

std::string describe(const std::string& code, const std::string& message,
                     const std::optional<Json>& detail) {
  std::string text = "CoreMethodException(" + code + ", " + message + ", ";
  // An absent detail and a JSON null both print as null, and a JSON string prints without quotes:
  // spill_error with message "gone" and no detail gives "CoreMethodException(spill_error, gone,
  // null)".
  if (!detail || detail->is_null())
    text += "null";
  else if (detail->is_string())
    text += detail->get<std::string>();
  else
    text += detail->dump();
  return text + ")";
}

}  // namespace

// The base is initialised first, so describe() reads the three arguments before the members move
// them away.
CoreMethodException::CoreMethodException(std::string code, std::string message,
                                         std::optional<Json> detail)
    : std::runtime_error(describe(code, message, detail)),
      code_(std::move(code)),
      message_(std::move(message)),
      detail_(std::move(detail)) {}

std::string CoreMethodException::toString() const { return what(); }

LogLevel coreFailureLogLevel(std::exception_ptr error) {
  // A null pointer has to be stopped here, because std::rethrow_exception requires a non-null one.
  if (!error) return LogLevel::warning;
  try {
    std::rethrow_exception(error);
  } catch (const async::TimeoutException&) {
    return LogLevel::debug;
  } catch (const CoreMethodException& e) {
    return e.isCoreUnavailable() ? LogLevel::debug : LogLevel::warning;
  } catch (...) {
    return LogLevel::warning;
  }
}

}  // namespace tw::core
