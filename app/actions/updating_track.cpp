/*
 * `failureOf` turns a failure into a value, so `trackUpdating` can release the mark first and
 * rethrow afterwards.
 */
#include "actions/updating_track.h"

#include <utility>

#include "providers/app/updating_keys.h"

namespace tw {

async::Future<std::exception_ptr> failureOf(std::function<async::Future<void>()> operation) {
  std::exception_ptr failure;
  try {
    // Called inside the try, so a throw before any future exists is caught too.
    auto running = operation();
    co_await running;
  } catch (...) {
    failure = std::current_exception();
  }
  co_return failure;
}

async::Future<void> trackUpdating(UpdatingKeys& keys, std::string key,
                                  std::function<async::Future<void>()> operation) {
  // The token ties the later stop to this start of the key.
  const int64_t token = keys.start(key);
  auto running = failureOf(std::move(operation));
  const std::exception_ptr failure = co_await running;
  // The holder may be gone when the container closed meanwhile.
  if (keys.mounted()) keys.stop(key, token);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tw
