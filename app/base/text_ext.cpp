/*
 * Converts UTF-8 text to QString where Unicode or URL rules matter and works on the bytes
 * elsewhere. The functions share no state and can be called in any order. Input that doesn't fit
 * is answered through the result: an empty string, an empty optional or the text unchanged.
 */
#include "base/text_ext.h"

#include "base/common_print.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace tw {
namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

std::variant<std::vector<std::string>, std::string> splitByMultipleSeparators(
    std::string_view text) {
  std::vector<std::string> pieces;
  std::string current;
  for (char c : text) {
    if (c == ',' || c == ' ' || c == ';') {
      if (!current.empty()) pieces.push_back(std::move(current));
      // A moved-from string has unspecified content, so it is cleared before reuse.
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  // "a, b" gives two pieces; "a," gives one, so the caller gets "a," back with its comma.
  if (pieces.size() >= 2) return pieces;
  return std::string(text);
}

std::string trimmed(std::string_view text) { return utf8(qs(text).trimmed()); }

bool isBlank(std::string_view text) { return qs(text).trimmed().isEmpty(); }

std::string takeFirstValid(const std::optional<std::string>& text,
                           const std::vector<std::optional<std::string>>& fallbacks) {
  // isBlank trims the same way as trimmed, so a value returned here is never empty.
  if (text && !isBlank(*text)) return trimmed(*text);
  for (const auto& fallback : fallbacks) {
    if (fallback && !isBlank(*fallback)) return trimmed(*fallback);
  }
  return {};
}

std::string fileStem(std::string_view text) {
  const auto dot = text.rfind('.');
  // "a.tar.gz" gives "a.tar"; ".profile" stays whole.
  if (dot == std::string_view::npos || dot == 0) return std::string(text);
  return std::string(text.substr(0, dot));
}

std::string urlFileName(std::string_view text) {
  const QUrl url(qs(text), QUrl::StrictMode);
  if (!url.isValid()) return {};
  // The path leaves out the query and decodes escapes: "/a/b%20c.txt?x=1" gives "b c.txt".
  const QStringList segments = url.path(QUrl::FullyDecoded).split(QChar('/'), Qt::SkipEmptyParts);
  return segments.isEmpty() ? std::string() : utf8(segments.last());
}

std::string ltr(std::string_view text) { return "\u2066" + std::string(text) + "\u2069"; }

std::string countryFlagEmoji(std::string_view code) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (code.size() != 2 || !letter(code[0]) || !letter(code[1])) return std::string(code);
  QString flag;
  for (char c : code) {
    const char32_t upper = static_cast<char32_t>(c >= 'a' ? c - 'a' + 'A' : c);
    // "de" gives U+1F1E9 and U+1F1EA, 3 and 4 after the indicator for A.
    const char32_t indicator = 0x1F1E6 + (upper - U'A');
    flag += QString::fromUcs4(&indicator, 1);
  }
  return utf8(flag);
}

std::optional<std::string> getBase64(std::string_view text) {
  // Straight from the bytes: a data URL may be megabytes, and a wide copy of it for a pattern
  // would hold it three times over.
  static constexpr std::string_view kMarker = "base64,";
  const size_t at = text.find(kMarker);
  if (at == std::string_view::npos || at + kMarker.size() == text.size()) return std::nullopt;
  const std::string_view payload = text.substr(at + kMarker.size());
  // fromRawData copies nothing, so the payload must outlive the decoding. The abort option makes a
  // bad character an error, where Qt's default skips it.
  const auto decoded = QByteArray::fromBase64Encoding(
      QByteArray::fromRawData(payload.data(), static_cast<qsizetype>(payload.size())),
      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    commonPrint().log("invalid base64 data not valid base64 text", LogLevel::debug);
    return std::nullopt;
  }
  return std::string(decoded.decoded.constData(), static_cast<size_t>(decoded.decoded.size()));
}

bool isSvg(std::string_view text) {
  // A data URL is settled by its first 18 characters, so a large payload is never parsed as a URL.
  if (text.substr(0, 5) == "data:") return text.substr(0, 18) == "data:image/svg+xml";
  const QUrl url(qs(text), QUrl::StrictMode);
  // Text the strict parser rejects is tested as it stands. The path has no query, so "a.svg?v=2"
  // counts.
  const QString path = url.isValid() ? url.path() : qs(text);
  return path.toLower().endsWith(QLatin1String(".svg"));
}

}  // namespace tw
