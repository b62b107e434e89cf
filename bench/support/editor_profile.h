// editorProfile: the profile the editor benchmarks share, about 42 bytes a line, nested, with
// comments, flow values and text outside ASCII, so every line exercises the same paths.
#pragma once

#include <cstddef>
#include <string>

namespace tw::bench {

inline std::string editorProfile(std::size_t lines) {
  std::string text;
  text.reserve(lines * 42);
  for (std::size_t i = 0; i < lines; ++i) {
    switch (i % 5) {
      case 0:
        text += "proxy-group-" + std::to_string(i) + ":  # generated group\n";
        break;
      case 1:
        text += "  - name: 香港 🚀 node " + std::to_string(i) + " (backup)\n";
        break;
      case 2:
        text += "    type: ss  # plain shadowsocks, no plugin\n";
        break;
      case 3:
        text += "    server: host" + std::to_string(i) + ".example.org\n";
        break;
      default:
        text += "    cipher: { a: [1, 2] }  # comment\n";
        break;
    }
  }
  return text;
}

}  // namespace tw::bench
