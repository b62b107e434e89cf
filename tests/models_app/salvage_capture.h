// Captures the salvage warning lines of one test: while it lives the logger is one of its own,
// which keeps its warning lines (without the "[APP] " prefix) and prints nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/common_print.h"
#include "base/installed.h"

namespace tw::test {

class SalvageCapture {
 public:
  SalvageCapture() {
    logger_.service.setPrinter([](const std::string&) {});
    logger_.service.setSink([this](const std::string& line, LogLevel level) {
      constexpr std::string_view kPrefix = "[APP] ";
      if (level != LogLevel::warning) return;
      lines.push_back(line.starts_with(kPrefix) ? line.substr(kPrefix.size()) : line);
    });
  }
  std::vector<std::string> lines;

 private:
  InstalledService<CommonPrint> logger_;
};

}  // namespace tw::test
