#include "base/common_print.h"
#include "base/installed.h"

#include "base/compact_error.h"
#include "base/log_redaction.h"
#include "platform/async/log_sink.h"

#include <cstdio>

namespace tw {

void CommonPrint::log(std::string_view text, LogLevel level) {
  // Lines quote core answers and URLs: their credentials never reach a printer or the log list.
  const std::string line = "[APP] " + redactLogText(text);
  Sink sink;
  Printer printer;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
    printer = printer_;
  }
  try {
    if (printer) {
      printer(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (sink) sink(line, level);
  } catch (...) {
    // A logger that throws would turn every failure report into a new failure.
  }
}

void CommonPrint::setSink(Sink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

void CommonPrint::setPrinter(Printer printer) {
  std::lock_guard lock(mutex_);
  printer_ = std::move(printer);
}

CommonPrint& CommonPrint::instance() {
  if (CommonPrint* run = Installed<CommonPrint>::current()) return *run;
  // A process without a run (tests, tools) and late lines after it still have a logger.
  static CommonPrint runless;
  return runless;
}

void CommonPrint::installAsAsyncLogger() {
  async::setLogHandler([](async::LogSeverity severity, const std::string& text) {
    LogLevel level = LogLevel::info;
    switch (severity) {
      case async::LogSeverity::debug:
        level = LogLevel::debug;
        break;
      case async::LogSeverity::info:
        level = LogLevel::info;
        break;
      case async::LogSeverity::warning:
        level = LogLevel::warning;
        break;
      case async::LogSeverity::error:
        level = LogLevel::error;
        break;
    }
    instance().log(text, level);
  });
  async::setErrorDescriber([](std::exception_ptr error) { return compactError(error); });
  // A failure nobody awaited ends in the same warning line as the views' errors.
  async::setUnhandledErrorReporter([](std::exception_ptr error) { logUncaughtError(error); });
}

}  // namespace tw
