/*
 * Rebuilds the text that a request signature covers, so that equivalent spellings of a query give
 * the same bytes. The query is split, decoded, sorted and escaped again, then joined with the
 * method, path, timestamp, nonce and body digest. A query that can't be decoded yields no result,
 * and the caller has to handle that case. The functions keep no state.
 */
#include "canonical_request.h"

#include "crypto.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tw::gateway_standin {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> formDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
      // 'A'.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = hexValue(text[i + 1]);
      const int lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Escapes bytes outside the unreserved set with upper-case hex, so "a+b" and "a%20b" both end up
// as "a%20b".
std::string escape(std::string_view bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Unsigned byte order, a prefix first.
bool bytesLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

}  // namespace

std::optional<std::string> canonicalQuery(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t start = 0;
  // With start equal to the size the loop runs once more on an empty part, which is skipped; an
  // empty query thus gives "".
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view part = query.substr(start, end - start);
    start = end + 1;
    // Tested before decoding, so an escaped "%3B" is accepted.
    if (part.find(';') != std::string_view::npos) return std::nullopt;
    if (part.empty()) continue;
    const size_t eq = part.find('=');
    // The first "=" splits the part: "a=b=c" has the value "b=c". Without one the whole part is
    // the name, so "a" and "a=" both become "a=".
    auto name = formDecode(part.substr(0, eq));
    auto value =
        formDecode(eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    pairs.emplace_back(std::move(*name), std::move(*value));
  }
  // Sorts decoded text, by name and then value: "b=2&a=1&a=" becomes "a=&a=1&b=2".
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return bytesLess(a.first, b.first);
    return bytesLess(a.second, b.second);
  });
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += escape(name) + "=" + escape(value);
  }
  return out;
}

std::optional<std::string> canonicalRequest(std::string_view method, std::string_view path,
                                            std::string_view query, std::string_view timestamp,
                                            std::string_view nonce, std::string_view body) {
  auto canonical = canonicalQuery(query);
  if (!canonical) return std::nullopt;
  std::string upper(method);
  // Changes ASCII letters alone, whatever the locale.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
  std::string out = upper;
  out += '\n';
  out += path;
  out += '\n';
  out += *canonical;
  out += '\n';
  out += timestamp;
  out += '\n';
  out += nonce;
  out += '\n';
  // An empty body still contributes its digest, and no newline follows this last line.
  out += sha256Hex(body);
  return out;
}

}  // namespace tw::gateway_standin
