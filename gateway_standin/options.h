// Command-line options of the stand-in gateway.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw::gateway_standin {

struct Options {
  bool version = false;
  bool help = false;
  std::string stateDir;  // empty: a private temporary folder, removed at exit
  uint16_t port = 0;     // 0: any free port
  std::string demoPassword = "tarnwick-demo";
};

// None with a message in error on bad usage.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace tw::gateway_standin
