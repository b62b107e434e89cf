/*
 * Resolves a handle type's two count functions once and shares the result: "IpcServer" gives
 * nbgen_quor_api_increment_strong_count_IpcServer and its decrement twin.
 */
#include "quor_lib_wire.h"

namespace tw::quor {

std::shared_ptr<const HandleType> QuorLibWire::handleType(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (const auto it = types_.find(name); it != types_.end()) return it->second;
  auto type = std::make_shared<HandleType>();
  type->name = name;
  type->increment = reinterpret_cast<void (*)(const void*)>(
      library_->symbol(("nbgen_quor_api_increment_strong_count_" + name).c_str()));
  type->decrement = reinterpret_cast<void (*)(const void*)>(
      library_->symbol(("nbgen_quor_api_decrement_strong_count_" + name).c_str()));
  // Reached only when both lookups succeeded, so a failed name is not cached and is looked up
  // again next time.
  types_.emplace(name, type);
  return type;
}

}  // namespace tw::quor
