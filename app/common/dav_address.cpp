/*
 * Sorts WebDAV addresses by scheme and host, and checks that a backup name can stand as one path
 * segment. Both checks only report: the caller decides what an address kind or a name issue leads
 * to. An empty name passes the check and is replaced by the default in a separate step.
 */
#include "common/dav_address.h"

#include <QHostAddress>
#include <QString>
#include <QUrl>

namespace tw {

bool isLoopbackHost(std::string_view host) {
  const QString h = QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size()));
  if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(h) && address.isLoopback();
}

DavAddressKind classifyDavAddress(std::string_view uri) {
  const QUrl url(QString::fromUtf8(uri.data(), static_cast<qsizetype>(uri.size())),
                 QUrl::StrictMode);
  // A bare "example.com/dav" parses as a path without a host, so it ends here.
  if (!url.isValid() || url.host().isEmpty()) return DavAddressKind::invalid;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return DavAddressKind::https;
  if (scheme == QLatin1String("http"))
    return isLoopbackHost(url.host().toStdString()) ? DavAddressKind::loopbackHttp
                                                    : DavAddressKind::plainHttp;
  if (scheme == QLatin1String("ftp")) return DavAddressKind::refusedScheme;
  return DavAddressKind::invalid;
}

std::optional<DavFileNameIssue> davFileNameIssue(std::string_view name) {
  // "." and any ".." are refused outright: no server may read them as a folder step.
  if (name == "." || name.find("..") != std::string_view::npos) return DavFileNameIssue::dotSegment;
  for (const char c : name) {
    if (c == '/' || c == '\\') return DavFileNameIssue::separator;
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
    // refused.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return DavFileNameIssue::control;
  }
  // C1 controls (U+0080..U+009F) arrive as 0xC2 0x80..0x9F in UTF-8.
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const auto next = static_cast<unsigned char>(name[i + 1]);
    // U+0085 is 0xC2 0x85 and is refused; U+00A0, 0xC2 0xA0, passes.
    if (lead == 0xC2 && next >= 0x80 && next <= 0x9F) return DavFileNameIssue::control;
  }
  return std::nullopt;
}

std::string effectiveDavFileName(const std::string& name) {
  return name.empty() ? std::string(kDefaultDavFileName) : name;
}

}  // namespace tw
