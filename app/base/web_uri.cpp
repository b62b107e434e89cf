/*
 * Parses the text strictly and tries a repair only when that is refused. The repaired text passes
 * through parseWeb again, so the rules on scheme and host hold on both paths.
 */
#include "base/web_uri.h"

#include <QString>

namespace tw {
namespace {

std::optional<QUrl> parseWeb(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
      scheme != QLatin1String("ftp")) {
    return std::nullopt;
  }
  if (url.host().isEmpty()) return std::nullopt;
  return url;
}

}  // namespace

std::optional<QUrl> webUri(std::string_view text) {
  const QString input = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (auto url = parseWeb(input)) return url;
  const qsizetype start = input.indexOf(QLatin1String("://"));
  if (start < 0) return std::nullopt;
  const qsizetype authority = start + 3;
  qsizetype end = input.size();
  for (QChar stop : {QChar('/'), QChar('?'), QChar('#')}) {
    const qsizetype at = input.indexOf(stop, authority);
    if (at >= 0 && at < end) end = at;
  }
  const qsizetype lastAt = input.lastIndexOf(QChar('@'), end - 1);
  if (lastAt < authority) return std::nullopt;
  // User information "a@b:c" becomes "a%40b:c"; the last "@" stays as it is, since it parts this
  // from the host. Without an inner "@" the second parse would see the same text and refuse it
  // again.
  QString userInfo = input.mid(authority, lastAt - authority);
  if (!userInfo.contains(QChar('@'))) return std::nullopt;
  userInfo.replace(QChar('@'), QLatin1String("%40"));
  return parseWeb(input.left(authority) + userInfo + input.mid(lastAt));
}

}  // namespace tw
