/*
 * Gives the desktop code small text helpers and two ways to run a tool and get a plain answer.
 * runTool logs a failure and returns an empty optional; toolExists reduces the outcome of `which`
 * to yes or no.
 */
#include "desktop/system_tool.h"

#include <exception>

#include "base/common_print.h"
#include "base/compact_error.h"

namespace tw::desktop {

namespace {
// Names only the program and its first argument, so later arguments stay out of the log lines.
std::string describeHead(const Argv& argv) {
  std::string head = argv.empty() ? std::string() : argv[0];
  if (argv.size() > 1) head += " " + argv[1];
  return head;
}
}  // namespace

std::string trimmed(std::string_view text) {
  const char* blanks = " \t\r\n\f\v";
  auto b = text.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  auto e = text.find_last_not_of(blanks);
  // e is the index of the last kept character, hence the + 1: " ab " has b = 1 and e = 2, giving
  // length 2.
  return std::string(text.substr(b, e - b + 1));
}

std::vector<std::string> splitBlanks(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      // Runs of blanks yield no empty tokens. The clear() is needed because a moved-from string
      // has unspecified content.
      if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix simply compares
  // unequal.
  return text.substr(0, prefix.size()) == prefix;
}

async::Future<std::optional<ProcessResult>> runTool(std::shared_ptr<ProcessRunner> runner,
                                                    Argv argv, LogLevel level) {
  const std::string head = describeHead(argv);
  std::optional<ProcessResult> out;
  std::exception_ptr failure;
  try {
    ProcessResult r = co_await launch(*runner, argv);
    if (r.succeeded()) {
      out = std::move(r);
    } else {
      std::string code = r.crashed ? std::string("a signal") : std::to_string(r.exitCode);
      commonPrint().log(head + " exited with " + code + ": " + trimmed(r.stderrText), level);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) commonPrint().log(head + " failed: " + compactError(failure), level);
  co_return out;
}

// A `which` that cannot be started also counts as "not found".
async::Future<bool> toolExists(std::shared_ptr<ProcessRunner> runner, std::string name) {
  try {
    Argv cmd1{"which", name};
    ProcessResult r = co_await launch(*runner, std::move(cmd1));
    co_return r.succeeded();
  } catch (const process::ProcessStartError&) {
    co_return false;
  }
}

}  // namespace tw::desktop
