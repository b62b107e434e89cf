// Captures the salvage warning lines of one test.
#pragma once

#include <string>
#include <vector>

#include "common/base/decode_salvaging.h"

namespace tw::test {

class SalvageCapture {
 public:
  SalvageCapture() {
    previous_ = setSalvageWarningSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~SalvageCapture() { setSalvageWarningSink(previous_); }
  std::vector<std::string> lines;

 private:
  SalvageWarningSink previous_;
};

}  // namespace tw::test
