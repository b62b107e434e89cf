/*
 * Formats and normalizes eight-character login codes and takes them from application links. A
 * link's code goes through normalizeCode() before the host picks the link type, so "abcd-efgh"
 * arrives as "ABCDEFGH" and a bad code rejects the whole link.
 */
#include "gateway/login_code.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <cstring>

namespace tw::gateway {

std::string formatCode(const std::string& code) {
  // Eight characters as the text counts them, cut at the fourth of them, not the fourth byte.
  const QString text = QString::fromStdString(code);
  // QString counts UTF-16 units. A low surrogate at index 4 means the cut would split one
  // character in two, so such text is returned as it is.
  if (text.size() != 8 || text.at(4).isLowSurrogate()) return code;
  return (text.left(4) + u'-' + text.mid(4)).toStdString();
}

std::optional<std::string> normalizeCode(const std::string& text) {
  const QString upper = QString::fromStdString(text).toUpper();
  std::string out;
  for (const QChar c : upper) {
    if (c.isSpace() || c == u'-') continue;
    // The range test comes before the narrowing cast. strchr() also matches the alphabet's
    // terminating zero, so a zero character needs its own test.
    if (c.unicode() > 127 || !std::strchr(kLoginCodeAlphabet, static_cast<char>(c.unicode())) ||
        c.unicode() == 0)
      return std::nullopt;
    out += static_cast<char>(c.unicode());
  }
  if (out.size() != 8) return std::nullopt;
  return out;
}

std::optional<GatewayLink> tryParseGatewayLink(const std::string& text) {
  const QUrl url(QString::fromStdString(text).trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("tarnwick")) return std::nullopt;
  const QString code = QUrlQuery(url).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
  const auto normal = normalizeCode(code.toStdString());
  if (!normal) return std::nullopt;
  if (url.host() == QLatin1String("activate")) return GatewayLink(ActivationLink{*normal});
  if (url.host() == QLatin1String("device-login")) return GatewayLink(DeviceLoginLink{*normal});
  return std::nullopt;
}

}  // namespace tw::gateway
