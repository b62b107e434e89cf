/*
 * Tests the text of a settings entry against the form its setting demands and answers with a
 * catalog key on refusal. settingFormProblem() picks the test by SettingCheck. The tests share
 * small helpers, which convert to UTF-16 for the regular expressions and bound the port numbers.
 */
#include "viewkit/setting_checks.h"

#include <arpa/inet.h>

#include <QRegularExpression>
#include <QString>
#include <string>

#include "base/cidr.h"
#include "base/web_uri.h"

namespace tw::viewkit {

namespace {

QString utf16(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isIpv6(std::string_view text) {
  unsigned char bytes[16];
  // inet_pton needs a terminated string, which a view does not promise, hence the copy. The parsed
  // bytes are dropped.
  return inet_pton(AF_INET6, std::string(text).c_str(), bytes) == 1;
}

// Values of up to five digits; anything else fails before the number is read.
bool portOf(const QString& digits, int min, int max) {
  bool ok = false;
  const int port = digits.toInt(&ok);
  return ok && port >= min && port <= max;
}

}  // namespace

bool isPortRange(std::string_view text) {
  // Built once: every row of a list runs it.
  static const QRegularExpression range(QStringLiteral("^([0-9]{1,5})(?:-([0-9]{1,5}))?$"));
  const auto m = range.match(utf16(text));
  if (!m.hasMatch()) return false;
  if (!portOf(m.captured(1), 0, 65535)) return false;
  // No second number means a single port. "80-70000" matches the pattern but fails here, as 70000
  // exceeds 65535.
  return m.captured(2).isEmpty() || portOf(m.captured(2), 0, 65535);
}

bool isHost(std::string_view text) {
  // A domain name cannot hold a colon, so such text is an IPv6 address or refused.
  if (text.find(':') != std::string_view::npos) return isIpv6(text);
  if (text.empty() || text.size() > 253) return false;
  // One character, or up to 1 + 61 + 1 = 63, with no hyphen at either end.
  static const QRegularExpression label(
      QStringLiteral("^[A-Za-z0-9_]([A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?$"));
  // split() keeps empty pieces, so "a..b" fails on its middle label.
  for (const QString& piece : utf16(text).split(QLatin1Char('.')))
    if (!label.match(piece).hasMatch()) return false;
  return true;
}

bool isListenAddress(std::string_view text) {
  // The last colon parts host from port: "[::1]:80" gives "[::1]" and "80".
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view host = text.substr(0, colon);
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
  const QString port = utf16(text.substr(colon + 1));
  if (!digits.match(port).hasMatch() || !portOf(port, 1, 65535)) return false;
  // ":8080" names a port without a host and passes.
  if (host.empty()) return true;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    return isIpv6(host.substr(1, host.size() - 2));
  // An IPv6 host needs its brackets: "::1:80" leaves "::1" here and is refused.
  return host.find(':') == std::string_view::npos && isHost(host);
}

bool isIpMatcher(std::string_view text) {
  const QString lower = utf16(text).toLower();
  if (lower.startsWith(QLatin1String("geoip:")) || lower.startsWith(QLatin1String("rule-set:")))
    return true;
  return isCidr(text);
}

std::string_view settingFormProblem(SettingCheck check, std::string_view text) {
  switch (check) {
    case SettingCheck::none:
      return {};
    case SettingCheck::host:
      return isHost(text) ? std::string_view() : "invalidHostContent";
    case SettingCheck::cidr:
      return isCidr(text) ? std::string_view() : "invalidCidrContent";
    case SettingCheck::ipMatcher:
      return isIpMatcher(text) ? std::string_view() : "invalidCidrContent";
    case SettingCheck::listenAddress:
      return isListenAddress(text) ? std::string_view() : "invalidListenContent";
    case SettingCheck::portRange:
      return isPortRange(text) ? std::string_view() : "invalidPortRangeContent";
    case SettingCheck::url:
      return isUrl(text) ? std::string_view() : "urlTip";
  }
  return {};
}

}  // namespace tw::viewkit
