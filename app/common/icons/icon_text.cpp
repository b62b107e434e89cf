/*
 * Sorts icon text by its form alone, decodes embedded payloads and derives cache file names;
 * decoding goes through the same classification, so text refused there is never decoded.
 */
#include "common/icons/icon_text.h"

#include <QCryptographicHash>
#include <QUrl>

#include "base/text_ext.h"

namespace tw {

IconTextKind iconTextKind(std::string_view text) {
  if (text.empty()) return IconTextKind::empty;
  // Checked before URL parsing, so an https address containing "base64," is refused, not remote.
  if (text.find("base64,") != std::string_view::npos)
    return text.substr(0, 5) == "data:" ? IconTextKind::embedded : IconTextKind::refused;
  const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                 QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
      !url.host().isEmpty())
    return IconTextKind::remote;
  return IconTextKind::refused;
}

std::optional<QByteArray> decodeEmbeddedIcon(std::string_view text) {
  if (iconTextKind(text) != IconTextKind::embedded) return std::nullopt;
  const auto bytes = getBase64(text);
  if (!bytes) return std::nullopt;
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

std::string iconCacheFileName(std::string_view url) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArray(url.data(), static_cast<qsizetype>(url.size())), QCryptographicHash::Sha256);
  // Hex of the 32 digest bytes: always 64 characters from 0-9 and a-f.
  return digest.toHex().toStdString();
}

}  // namespace tw
