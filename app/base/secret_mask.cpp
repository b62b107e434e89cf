/*
 * Collects the credentials inside a URL and replaces known secrets in a text with "***". The
 * constructor puts its list into the order that masking relies on, and apply then goes through the
 * text once per secret. The result of urlSecrets may hold short or repeated values, since the
 * constructor drops those.
 */
#include "base/secret_mask.h"

#include <algorithm>

namespace tw {

namespace {
constexpr size_t kMinSecret = 3;
constexpr size_t kMinPathToken = 16;
constexpr size_t kMinMixedPathToken = 8;

// A path segment that is a credential rather than a route: a services' tokens are random, so a
// shorter one still mixes digits or cases, where a route's words do not.
bool isPathToken(std::string_view segment) {
  // From 16 characters on, length alone decides. Below that, "a1b2c3d4" passes by its digits and
  // "subscribe" fails.
  if (segment.size() >= kMinPathToken) return true;
  if (segment.size() < kMinMixedPathToken) return false;
  bool digit = false, lower = false, upper = false;
  for (const char c : segment) {
    digit = digit || (c >= '0' && c <= '9');
    lower = lower || (c >= 'a' && c <= 'z');
    upper = upper || (c >= 'A' && c <= 'Z');
  }
  return digit || (lower && upper);
}
}  // namespace

std::string maskSecrets(std::string_view text, std::vector<std::string> secrets) {
  return SecretMask(std::move(secrets)).apply(text);
}

SecretMask::SecretMask(std::vector<std::string> secrets) : secrets_(std::move(secrets)) {
  // This also removes empty secrets, which find would match at every position, so the loop in
  // apply would never end.
  std::erase_if(secrets_, [](const std::string& s) { return s.size() < kMinSecret; });
  // Longest first; equal ones side by side, so each is searched once.
  std::sort(secrets_.begin(), secrets_.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  secrets_.erase(std::unique(secrets_.begin(), secrets_.end()), secrets_.end());
}

std::string SecretMask::apply(std::string_view text) const {
  std::string out(text);
  for (const auto& secret : secrets_) {
    // The search resumes after the three characters of the mask just written. With "abcdef" ahead
    // of "abc", the text "abcdef" becomes "***" and not "***def".
    for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + 3))
      out.replace(at, secret.size(), "***");
  }
  return out;
}

std::vector<std::string> urlSecrets(std::string_view url) {
  std::vector<std::string> out;
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return out;
  std::string_view rest = url.substr(scheme + 3);
  // The fragment is cut first, so a "/", "?" or "@" in it is not taken for a part of the URL
  // before it.
  const size_t fragment = rest.find('#');
  if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
  const size_t authorityEnd = rest.find_first_of("/?");
  const std::string_view authority = rest.substr(0, authorityEnd);
  // The last "@" ends the user information, so "u:p@ss@host" gives "u:p@ss" and "p@ss".
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    const std::string_view info = authority.substr(0, at);
    out.emplace_back(info);
    if (const size_t colon = info.find(':'); colon != std::string_view::npos)
      out.emplace_back(info.substr(colon + 1));
  }
  if (authorityEnd == std::string_view::npos) return out;
  std::string_view tail = rest.substr(authorityEnd);
  const size_t query = tail.find('?');
  std::string_view path = tail.substr(0, query);
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (isPathToken(segment)) out.emplace_back(segment);
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  if (query != std::string_view::npos) {
    std::string_view params = tail.substr(query + 1);
    while (!params.empty()) {
      const size_t amp = params.find('&');
      const std::string_view pair = params.substr(0, amp);
      // The first "=" ends the name, so "t=ab==" gives "ab=="; "t=" and a bare "t" give nothing.
      if (const size_t eq = pair.find('='); eq != std::string_view::npos && eq + 1 < pair.size())
        out.emplace_back(pair.substr(eq + 1));
      if (amp == std::string_view::npos) break;
      params = params.substr(amp + 1);
    }
  }
  return out;
}

}  // namespace tw
