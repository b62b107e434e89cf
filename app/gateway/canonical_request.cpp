#include "gateway/canonical_request.h"

#include "text/hex_digit.h"
#include "gateway/gateway_format_exception.h"

#include <algorithm>

namespace tw::gateway {
namespace {

constexpr char kUpperHex[] = "0123456789ABCDEF";

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void appendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kUpperHex[c >> 4];
  out += kUpperHex[c & 15];
}

// Form decoding of one name or value; `offset` places the error at the "%" within the whole query.
Bytes formDecode(std::string_view text, std::size_t offset) {
  Bytes out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      const int hi = i + 1 < text.size() ? hexDigitValue(text[i + 1]) : -1;
      const int lo = i + 2 < text.size() ? hexDigitValue(text[i + 2]) : -1;
      if (hi < 0 || lo < 0)
        throw FormatException("invalid escape at " + std::to_string(offset + i));
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string escape(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c))
      out += ch;
    else
      appendEscaped(out, c);
  }
  return out;
}

// Unsigned byte order, a prefix first.
bool bytesLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

}  // namespace

std::string encodeQueryComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c))
      out += ch;
    else if (c == ' ')
      out += '+';
    else
      appendEscaped(out, c);
  }
  return out;
}

std::string buildQueryString(const QueryList& query) {
  std::string out;
  for (const auto& [name, value] : query) {
    if (!out.empty()) out += '&';
    out += encodeQueryComponent(name);
    out += '=';
    out += encodeQueryComponent(value);
  }
  return out;
}

std::string encodeUriComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c) || c == '!' || c == '*' || c == '\'' || c == '(' || c == ')')
      out += ch;
    else
      appendEscaped(out, c);
  }
  return out;
}

std::string canonicalQuery(std::string_view query) {
  if (query.empty()) return {};
  std::vector<std::pair<Bytes, Bytes>> pairs;
  std::size_t start = 0;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view part = query.substr(start, end - start);
    if (part.find(';') != std::string_view::npos) throw FormatException("semicolon in query");
    if (!part.empty()) {
      const std::size_t eq = part.find('=');
      const std::string_view name = eq == std::string_view::npos ? part : part.substr(0, eq);
      const std::string_view value =
          eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
      pairs.emplace_back(formDecode(name, start),
                         formDecode(value, start + (eq == std::string_view::npos ? 0 : eq + 1)));
    }
    start = end + 1;
  }
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return bytesLess(a.first, b.first);
    return bytesLess(a.second, b.second);
  });
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += escape(name);
    out += '=';
    out += escape(value);
  }
  return out;
}

std::string canonicalRequest(std::string_view body, std::string_view method, std::string_view nonce,
                             std::string_view path, std::string_view query,
                             std::string_view timestamp) {
  std::string upper(method);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::string out = upper;
  out += '\n';
  out += path;
  out += '\n';
  out += canonicalQuery(query);
  out += '\n';
  out += timestamp;
  out += '\n';
  out += nonce;
  out += '\n';
  out += sha256Hex(body);
  return out;
}

}  // namespace tw::gateway
