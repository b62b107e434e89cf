// Log sink of the async layer: where failures nobody awaited are reported; the App points it at its
// logger.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace tw::async {

enum class LogSeverity { debug, info, warning, error };

using LogHandler = std::function<void(LogSeverity, const std::string&)>;
using ErrorDescriber = std::function<std::string(std::exception_ptr)>;

// Replaces the handler (default: qDebug/qWarning/qCritical). Set it once at start-up.
void setLogHandler(LogHandler handler);
void logMessage(LogSeverity severity, const std::string& text);

// A failure nobody awaited; default: the warning "Unhandled error in future: <description>".
using UnhandledErrorReporter = std::function<void(std::exception_ptr)>;
void setUnhandledErrorReporter(UnhandledErrorReporter reporter);
void reportUnhandledError(std::exception_ptr error);

// Short text of an error for logs: what() by default; the App may install a richer one.
void setErrorDescriber(ErrorDescriber describer);
std::string describeError(std::exception_ptr error);

}  // namespace tw::async
