// Runs a user's profile script over a configuration in a sandboxed, time-limited JavaScript engine.
#pragma once

// The script defines `main(config)`; the result is main's return value as JSON text.
// The engine has no host objects: no file, network or process access; eval, the
// Function constructors and module imports are taken away. A watchdog interrupts a
// script that runs past the time limit, or whose memory grows past the memory limit (the
// process's resident memory above what it was when the script started, sampled every few
// milliseconds: the engine keeps no count of its own). Each call gets a fresh engine on its
// thread.

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace quor::script {

struct ScriptLimits {
  std::chrono::milliseconds time{10000};
  std::size_t memoryBytes = 512u << 20;
  std::size_t scriptBytes = 1u << 20;
  std::size_t configBytes = 64u << 20;
  std::size_t resultBytes = 64u << 20;
};

// The text is what the App shows as the reason the profile could not be applied.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ScriptError.
std::string evaluateScript(const std::string& script, const std::string& configJson,
                           const ScriptLimits& limits = {});

}  // namespace quor::script
