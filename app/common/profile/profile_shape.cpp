/*
 * Sorts a text into a profile shape from its lines alone, without parsing YAML. The text is first
 * checked for HTML, then cut into lines, and topLevelKey picks out those that open a mapping at
 * column 0. Only "proxies" and "payload" are remembered; the first other key settles the answer as
 * fullConfig and ends the scan.
 */
#include "common/profile/profile_shape.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace tw {
namespace {

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool isWebPage(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || text[start] != '<') return false;
  // The search covers at most 4096 bytes, and lowering them first lets "<!DOCTYPE HTML>" match
  // too.
  const std::string head = lowerAscii(text.substr(start, 4096));
  return head.starts_with("<!doctype html") || head.starts_with("<html") ||
         head.find("<head") != std::string::npos || head.find("<body") != std::string::npos;
}

// The key of a line at column 0 that opens a mapping entry ("key:" then a blank or the end).
std::optional<std::string> topLevelKey(std::string_view line) {
  // An indented line belongs to a value above it, and so does a "- " item, which YAML allows at
  // column 0 under "proxies:".
  if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '#' ||
      line[0] == '-' || line.starts_with("---") || line.starts_with("..."))
    return std::nullopt;
  std::string_view key;
  if (line[0] == '"' || line[0] == '\'') {
    const size_t close = line.find(line[0], 1);
    if (close == std::string_view::npos || close + 1 >= line.size() || line[close + 1] != ':')
      return std::nullopt;
    key = line.substr(1, close - 1);
    line.remove_prefix(close + 1);
  } else {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    key = line.substr(0, colon);
    line.remove_prefix(colon);
  }
  // line now starts at the colon.
  if (line.size() > 1 && line[1] != ' ' && line[1] != '\t' && line[1] != '\r') return std::nullopt;
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
  if (key.empty()) return std::nullopt;
  return std::string(key);
}

}  // namespace

ProfileShape profileShapeOf(std::string_view text) {
  // This check comes first because a style line in a page, such as "body: x", could pass for a
  // key.
  if (isWebPage(text)) return ProfileShape::webPage;
  bool proxies = false;
  bool payload = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    if (const auto key = topLevelKey(text.substr(pos, end - pos))) {
      if (*key == "proxies")
        proxies = true;
      else if (*key == "payload")
        payload = true;
      else
        return ProfileShape::fullConfig;
    }
    pos = end + 1;
  }
  if (proxies && payload) return ProfileShape::fullConfig;
  if (proxies) return ProfileShape::proxyList;
  if (payload) return ProfileShape::ruleList;
  return ProfileShape::other;
}

ProfileShape profileShapeOfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return ProfileShape::other;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return profileShapeOf(text);
}

}  // namespace tw
