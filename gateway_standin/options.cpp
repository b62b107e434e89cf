#include "options.h"

#include <stdexcept>

namespace tw::gateway_standin {

const char* usageText() {
  return "usage: tarnwick_gateway_standin [--state-dir DIR] [--port N] [--demo-password TEXT] "
         "[--version]\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--version") {
      o.version = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--state-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      o.stateDir = *v;
    } else if (arg == "--port") {
      auto v = value();
      if (!v) return std::nullopt;
      try {
        const unsigned long p = std::stoul(*v);
        if (p > 65535) throw std::out_of_range("port");
        o.port = static_cast<uint16_t>(p);
      } catch (...) {
        error = "bad port " + *v;
        return std::nullopt;
      }
    } else if (arg == "--demo-password") {
      auto v = value();
      if (!v) return std::nullopt;
      o.demoPassword = *v;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace tw::gateway_standin
