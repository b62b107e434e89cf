// CommonPrint: the one application logger ("[APP] " lines, forwarded to the in-memory log once set
// up).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "enum/core_enums.h"

namespace tw {

class CommonPrint {
 public:
  // Receives the prefixed line and its level; set once the application is initialised (the
  // state layer appends a Log.app entry to the bounded log list), cleared again at exit.
  using Sink = std::function<void(const std::string& line, LogLevel level)>;
  // Where lines are printed (default: standard error).
  using Printer = std::function<void(const std::string& line)>;

  // Prints "[APP] " + text and hands the same line to the sink when one is set. Never throws.
  void log(std::string_view text, LogLevel level = LogLevel::info);

  void setSink(Sink sink);
  void setPrinter(Printer printer);

  static CommonPrint& instance();

  // Routes the async layer's log lines here and describes its errors with compactError.
  static void installAsAsyncLogger();

 private:
  std::mutex mutex_;
  Sink sink_;
  Printer printer_;
};

inline CommonPrint& commonPrint() { return CommonPrint::instance(); }

}  // namespace tw
