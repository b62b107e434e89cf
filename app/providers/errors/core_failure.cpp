/*
 * Rethrows a captured exception to learn its type, copying code and detail out of a
 * core::CoreMethodException; a null pointer or any other type gives nullopt.
 */
#include "providers/errors/core_failure.h"

#include "core/core_method_exception.h"

namespace tw {

std::optional<CoreFailure> coreFailureOf(std::exception_ptr error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const core::CoreMethodException& e) {
    return CoreFailure{e.code(), e.detail()};
  } catch (...) {
    return std::nullopt;
  }
}

LogLevel coreFailureLevel(std::exception_ptr error) { return core::coreFailureLogLevel(error); }

}  // namespace tw
