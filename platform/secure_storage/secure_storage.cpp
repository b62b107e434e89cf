/*
 * Supplies the default bulk removal for stores that don't override it: each remove is awaited
 * before the next begins, in the given order.
 */
#include "platform/secure_storage/secure_storage.h"

#include <exception>

namespace tw::secure {

async::Future<void> SecureStorage::removeAll(std::vector<std::string> keys) {
  std::exception_ptr first;
  for (const std::string& key : keys) {
    try {
      auto removing = remove(key);
      co_await removing;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace tw::secure
