// Failures the async layer itself produces; they travel in a Future like any other error.
#pragma once

#include <stdexcept>
#include <string>

namespace tw::async {

// Every Promise of a future was dropped without completing it.
class BrokenPromiseException : public std::runtime_error {
 public:
  BrokenPromiseException() : std::runtime_error("promise dropped without a result") {}
};

// A time limit passed first (withTimeout, raceWithTimeout).
class TimeoutException : public std::runtime_error {
 public:
  explicit TimeoutException(const std::string& what = "operation timed out")
      : std::runtime_error(what) {}
};

// A cancellation token was cancelled before the work finished.
class CancelledException : public std::runtime_error {
 public:
  explicit CancelledException(const std::string& what = "operation cancelled")
      : std::runtime_error(what) {}
};

}  // namespace tw::async
