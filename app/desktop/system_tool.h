// runTool: runs one system command for an adapter that reads a failure as "no result", logging why.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "enum/core_enums.h"
#include "platform/async/future.h"
#include "platform/process/process_runner.h"

namespace tw::desktop {

using process::Argv;
using process::ProcessResult;
using process::ProcessRunner;

// Exit code 0 gives the result. Another code logs "<exe> <arg1> exited with <code>: <stderr>"
// and a failure to run logs "<exe> <arg1> failed: <error>", both at `level`, and give none.
async::Future<std::optional<ProcessResult>> runTool(std::shared_ptr<ProcessRunner> runner,
                                                    Argv argv, LogLevel level = LogLevel::warning);

// Whether a tool is on the PATH: `which <name>` exiting 0; a failure to start means absent.
async::Future<bool> toolExists(std::shared_ptr<ProcessRunner> runner, std::string name);

// runner.run(argv) without its defaulted arguments, for coroutines: a defaulted argument is a
// temporary inside the co_await expression (the GCC 12 rule in platform/async/async.h).
inline async::Future<ProcessResult> launch(ProcessRunner& runner, Argv argv) {
  return runner.run(std::move(argv));
}

std::string trimmed(std::string_view text);
// Splits on runs of blanks (spaces, tabs, line breaks), dropping empty tokens.
std::vector<std::string> splitBlanks(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);

}  // namespace tw::desktop
