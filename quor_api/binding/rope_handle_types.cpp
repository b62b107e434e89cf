/*
 * Finds a handle type's count functions starting from the dispatcher's address alone, by asking
 * the dynamic linker which file contains it, and caches the result.
 */
#include "rope_handle_types.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace tw::quor {

std::shared_ptr<const HandleType> editorHandleType(const BridgeHandler& handler,
                                                   const std::string& name) {
  static std::mutex mutex;
  // Keyed by dispatcher address as well as name, so two libraries loaded in one process never
  // share each other's count functions.
  static std::map<std::pair<const void*, std::string>, std::shared_ptr<const HandleType>> types;
  const auto* anchor = reinterpret_cast<const void*>(handler.entry().dispatchSync);
  std::lock_guard lock(mutex);
  const auto key = std::make_pair(anchor, name);
  if (const auto it = types.find(key); it != types.end()) return it->second;
  // The library is already open: look its exports up through the file that holds the dispatcher.
  Dl_info info{};
  if (!anchor || ::dladdr(anchor, &info) == 0 || !info.dli_fname)
    throw std::invalid_argument("cannot locate the quor_api library for handle type " + name);
  // RTLD_NOLOAD yields a handle only if the file is already loaded, so a second copy is never
  // brought in; success still adds a reference, which must be given back.
  void* library = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (!library)
    throw std::invalid_argument(std::string("quor_api is not loaded: ") + info.dli_fname);
  auto type = std::make_shared<HandleType>();
  type->name = name;
  type->increment = reinterpret_cast<void (*)(const void*)>(
      ::dlsym(library, ("nbgen_quor_api_increment_strong_count_" + name).c_str()));
  type->decrement = reinterpret_cast<void (*)(const void*)>(
      ::dlsym(library, ("nbgen_quor_api_decrement_strong_count_" + name).c_str()));
  ::dlclose(library);  // drops only the count dlopen just added
  // Tested after dlclose so that the reference is returned on this path too. An incomplete type is
  // never cached.
  if (!type->increment || !type->decrement)
    throw std::invalid_argument(std::string(info.dli_fname) + " lacks the reference counts of " +
                                name);
  types.emplace(key, type);
  return type;
}

}  // namespace tw::quor
