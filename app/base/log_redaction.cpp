#include "base/log_redaction.h"

#include "base/token_mask.h"

#include <array>
#include <cctype>

namespace tw {
namespace {

constexpr std::string_view kMask = "***";

// Where a URL's authority or a query value ends in running text.
bool endsUrlPart(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '<' ||
         c == '>' || c == '`' || c == ',' || c == ';' || c == ')' || c == ']' || c == '}';
}

bool credentialName(std::string_view name) {
  static constexpr std::array<std::string_view, 22> kNames = {
      "token",   "access_token",  "refresh_token", "auth_token", "key",  "apikey",
      "api_key", "password",      "passwd",        "pwd",        "pass", "secret",
      "auth",    "authorization", "sign",          "signature",  "sig",  "uuid",
      "code",    "ticket",        "sid",           "session"};
  std::string lowered(name);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view known : kNames)
    if (lowered == known) return true;
  return false;
}

// "user:pass@" after every "://".
std::string maskUserInfo(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find("://"); at != std::string_view::npos;
       at = text.find("://", at + 3)) {
    const std::size_t start = at + 3;
    std::size_t end = start;
    while (end < text.size() && !endsUrlPart(text[end]) && text[end] != '/' && text[end] != '?' &&
           text[end] != '#')
      ++end;
    // The last "@" of the authority: a password may hold one unescaped.
    const std::size_t atSign = text.substr(start, end - start).rfind('@');
    if (atSign == std::string_view::npos) continue;
    out.append(text.substr(from, start - from));
    out.append(kMask);
    from = start + atSign;
  }
  if (from == 0) return std::string(text);
  out.append(text.substr(from));
  return out;
}

// The values of credential parameters after "?" or "&".
std::string maskParameters(const std::string& text) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '?' && text[i] != '&') continue;
    std::size_t eq = i + 1;
    while (eq < text.size() && (std::isalnum(static_cast<unsigned char>(text[eq])) ||
                                text[eq] == '_' || text[eq] == '-'))
      ++eq;
    if (eq >= text.size() || text[eq] != '=' || eq == i + 1) continue;
    if (!credentialName(std::string_view(text).substr(i + 1, eq - i - 1))) continue;
    std::size_t end = eq + 1;
    while (end < text.size() && !endsUrlPart(text[end]) && text[end] != '&' && text[end] != '#')
      ++end;
    if (end == eq + 1) continue;
    out.append(text, from, eq + 1 - from);
    out.append(kMask);
    from = end;
    i = end - 1;
  }
  if (from == 0) return text;
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace

std::string redactLogText(std::string_view text) {
  // The gateway's tokens and an Authorization header's value, masked as the diagnostic masks them.
  std::string out = maskAuthValues(maskGatewayTokens(text, kMask), kMask, true);
  if (out.find("://") == std::string::npos && out.find('=') == std::string::npos) return out;
  return maskParameters(maskUserInfo(out));
}

}  // namespace tw
