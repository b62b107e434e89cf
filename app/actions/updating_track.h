// trackUpdating: runs an operation under a local busy mark that is released on every outcome.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/async/future.h"

namespace tw {

class UpdatingKeys;

// Runs the operation and answers its failure (null on success), so each caller decides what a
// failure means: passed on, reported, or logged.
async::Future<std::exception_ptr> failureOf(std::function<async::Future<void>()> operation);

// The key is busy while the operation runs; a failure is passed on after the release.
async::Future<void> trackUpdating(UpdatingKeys& keys, std::string key,
                                  std::function<async::Future<void>()> operation);

}  // namespace tw
