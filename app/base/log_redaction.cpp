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

// Whether any of the masks below could change the text: every token has an underscore, every
// masked URL part a "://" or an "=", every header value its scheme's name. Most lines have none,
// and a flood of them then costs one copy each instead of four passes and two copies.
bool mayHoldCredentials(std::string_view text) {
  if (text.find_first_of("_=") != std::string_view::npos ||
      text.find("://") != std::string_view::npos)
    return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    if (c != 'b') continue;
    const std::string_view rest = text.substr(i + 1, 5);
    std::string lowered(rest);
    for (char& r : lowered) r = static_cast<char>(std::tolower(static_cast<unsigned char>(r)));
    if (lowered.starts_with("earer") || lowered.starts_with("asic")) return true;
  }
  return false;
}

}  // namespace

std::string redactLogText(std::string_view text) {
  if (!mayHoldCredentials(text)) return std::string(text);
  // The gateway's tokens and an Authorization header's value, masked as the diagnostic masks them.
  std::string out = maskAuthValues(maskGatewayTokens(text, kMask), kMask, true);
  if (out.find("://") == std::string::npos && out.find('=') == std::string::npos) return out;
  return maskParameters(maskUserInfo(out));
}

}  // namespace tw
