/*
 * Accepts a text that QUrl parses strictly with an allowed scheme and a host, and gives a failed
 * one a second try with its user information escaped.
 */
#include "ui/form/web_address.h"

#include <QUrl>

namespace tw::ui {
namespace {

bool parsesAsWeb(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
      scheme != QLatin1String("ftp")) {
    return false;
  }
  return !url.host().isEmpty();
}

}  // namespace

bool isWebAddress(const QString& text) {
  if (parsesAsWeb(text)) return true;
  const qsizetype start = text.indexOf(QLatin1String("://"));
  if (start < 0) return false;
  const qsizetype authority = start + 3;
  qsizetype end = text.size();
  for (QChar stop : {QChar('/'), QChar('?'), QChar('#')}) {
    const qsizetype at = text.indexOf(stop, authority);
    if (at >= 0 && at < end) end = at;
  }
  const qsizetype lastAt = text.lastIndexOf(QChar('@'), end - 1);
  if (lastAt < authority) return false;
  QString userInfo = text.mid(authority, lastAt - authority);
  if (!userInfo.contains(QChar('@'))) return false;
  userInfo.replace(QChar('@'), QLatin1String("%40"));
  return parsesAsWeb(text.left(authority) + userInfo + text.mid(lastAt));
}

}  // namespace tw::ui
