#include "route_table.h"

namespace tw::gateway_standin {
namespace {

std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

const Route* RouteTable::match(const std::string& method, const std::string& path,
                               std::vector<std::string>& params, bool& methodMismatch) const {
  methodMismatch = false;
  const auto segments = split(path);
  for (const auto& route : routes_) {
    const auto pattern = split(route.pattern);
    if (pattern.size() != segments.size()) continue;
    std::vector<std::string> found;
    bool ok = true;
    for (size_t i = 0; i < pattern.size() && ok; ++i) {
      if (pattern[i] == "<>")
        found.push_back(percentDecode(segments[i]));
      else
        ok = pattern[i] == segments[i];
    }
    if (!ok) continue;
    if (route.method != method) {
      methodMismatch = true;
      continue;
    }
    params = std::move(found);
    return &route;
  }
  return nullptr;
}

}  // namespace tw::gateway_standin
