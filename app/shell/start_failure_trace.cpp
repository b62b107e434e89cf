#include "shell/start_failure_trace.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "base/stack_trace.h"

namespace tw {

namespace {

std::string demangledTypeName(const std::exception& e) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

}  // namespace

std::string traceText(std::exception_ptr error) {
  std::string type = "unknown";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    type = demangledTypeName(e);
  } catch (...) {
  }
  return "at Bootstrap.init\nexception type: " + type + "\n" + currentStackTrace();
}

}  // namespace tw
