// Default log handler and error describer of the async layer.
#include "platform/async/log_sink.h"

#include <QtGlobal>
#include <mutex>

namespace tw::async {
namespace {

// Routes the async layer's log lines and unawaited errors to replaceable handlers. Each handler
// sits in a function-local static, built on first use, and one mutex guards them all. An unhandled
// error goes to the reporter if one is set, otherwise through describeError() and logMessage(),
// which falls back to Qt's message functions.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

LogHandler& handlerSlot() {
  static LogHandler h;
  return h;
}

UnhandledErrorReporter& reporterSlot() {
  static UnhandledErrorReporter r;
  return r;
}

ErrorDescriber& describerSlot() {
  static ErrorDescriber d;
  return d;
}

std::string defaultDescribe(std::exception_ptr error) {
  // Rethrowing a null exception_ptr is undefined, so null is answered before the try block.
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

void setLogHandler(LogHandler handler) {
  std::lock_guard lock(sinkMutex());
  handlerSlot() = std::move(handler);
}

void logMessage(LogSeverity severity, const std::string& text) {
  LogHandler handler;
  {
    std::lock_guard lock(sinkMutex());
    // The handler is copied under the lock and called after it is released, so it may itself log
    // or replace the handler without deadlocking on the non-recursive mutex.
    handler = handlerSlot();
  }
  if (handler) {
    handler(severity, text);
    return;
  }
  switch (severity) {
    case LogSeverity::debug:
      // The text is passed as an argument, so a percent sign in it is not read as a format
      // directive.
      qDebug("%s", text.c_str());
      break;
    case LogSeverity::info:
      qInfo("%s", text.c_str());
      break;
    case LogSeverity::warning:
      qWarning("%s", text.c_str());
      break;
    case LogSeverity::error:
      qCritical("%s", text.c_str());
      break;
  }
}

void setUnhandledErrorReporter(UnhandledErrorReporter reporter) {
  std::lock_guard lock(sinkMutex());
  reporterSlot() = std::move(reporter);
}

void reportUnhandledError(std::exception_ptr error) {
  UnhandledErrorReporter reporter;
  {
    std::lock_guard lock(sinkMutex());
    reporter = reporterSlot();
  }
  if (reporter) {
    reporter(error);
    return;
  }
  logMessage(LogSeverity::warning, "Unhandled error in future: " + describeError(error));
}

void setErrorDescriber(ErrorDescriber describer) {
  std::lock_guard lock(sinkMutex());
  describerSlot() = std::move(describer);
}

std::string describeError(std::exception_ptr error) {
  ErrorDescriber describer;
  {
    std::lock_guard lock(sinkMutex());
    describer = describerSlot();
  }
  if (describer) return describer(error);
  return defaultDescribe(error);
}

}  // namespace tw::async
