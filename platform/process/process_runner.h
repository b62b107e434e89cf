// ProcessRunner: runs a program from an argument vector (never a shell string) and returns its
// result.
#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/future.h"

namespace tw::process {

using Argv = std::vector<std::string>;

struct ProcessResult {
  int exitCode = 0;
  std::string stdoutText;  // raw bytes as written by the program
  std::string stderrText;
  bool crashed = false;  // ended by a signal; exitCode is then meaningless
  bool operator==(const ProcessResult&) const = default;
  bool succeeded() const { return !crashed && exitCode == 0; }
};

struct ProcessOptions {
  // Killed and failed with ProcessTimeoutError when it runs longer.
  std::optional<std::chrono::milliseconds> timeout = std::nullopt;
  std::string workingDirectory = {};  // empty: the current one
  // Added to (or replacing in) the inherited environment.
  std::vector<std::pair<std::string, std::string>> environment = {};
  std::string stdinText = {};  // written, then the input is closed
};

// The program could not be started (missing, not executable, empty argv).
class ProcessStartError : public std::runtime_error {
 public:
  ProcessStartError(std::string program, const std::string& reason)
      : std::runtime_error("failed to start " + program + ": " + reason),
        program_(std::move(program)) {}
  const std::string& program() const { return program_; }

 private:
  std::string program_;
};

// The program outran its time limit and was killed.
class ProcessTimeoutError : public std::runtime_error {
 public:
  ProcessTimeoutError(std::string program, std::chrono::milliseconds limit)
      : std::runtime_error(program + " timed out after " + std::to_string(limit.count()) + " ms"),
        program_(std::move(program)) {}
  const std::string& program() const { return program_; }

 private:
  std::string program_;
};

// A non-zero exit code is a result, not a failure: adapters decide what it means.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  virtual async::Future<ProcessResult> run(Argv argv, ProcessOptions options = {}) = 0;
};

// Joins argv for logs, quoting arguments with blanks or quotes (display only; never executed).
std::string describeArgv(const Argv& argv);

}  // namespace tw::process
