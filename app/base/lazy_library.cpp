#include "base/lazy_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace tw {

void* LazyLibrary::address(const char* name) {
  std::call_once(opened_, [this] {
    // Local: its symbols stay out of the global scope, where they would shadow no one's.
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* error = dlerror();
      openError_ = error ? error : soname_;
    }
  });
  if (!handle_) throw std::runtime_error(std::string(soname_) + " cannot be loaded: " + openError_);
  void* found = dlsym(handle_, name);
  if (!found) throw std::runtime_error(std::string(soname_) + " has no " + name);
  return found;
}

}  // namespace tw
