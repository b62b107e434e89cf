// LogCapture: collects the application's log lines for one test.
#pragma once

#include <string>
#include <vector>

#include "base/common_print.h"

class LogCapture {
 public:
  LogCapture() {
    // The printer holds this object's address, so the destructor must unset it. It sets an empty
    // printer and does not bring back an earlier one.
    tw::commonPrint().setPrinter([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { tw::commonPrint().setPrinter({}); }
  bool has(const std::string& fragment) const {
    for (const auto& l : lines)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};
