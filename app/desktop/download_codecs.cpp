/*
 * Decodes the text and bytes that surround a download, without any network access of its own. It
 * moves user information from a URL into a Basic authorization value, picks a file name from a
 * content-disposition header, and inflates bodies recognised by their first two bytes. The URL and
 * header paths share one strict percent decoder but differ on a bad escape: the first keeps the
 * raw text, the second throws.
 */
#include "desktop/download_codecs.h"

#include "text/hex_digit.h"

#include <cctype>
#include <stdexcept>
#include <vector>

#include "base/capped_inflate.h"
#include "base/web_uri.h"

namespace tw::desktop {

namespace {

// Strict: a bad escape gives none.
std::optional<std::string> percentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must be there: "%41" has size 3 and gives byte 65, "A", while "%4" gives none.
    if (i + 2 >= text.size()) return std::nullopt;
    int hi = hexDigitValue(text[i + 1]), lo = hexDigitValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string trimBlanks(const std::string& s) {
  auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Splits "value; a=1; b=\"x;y\"" on semicolons outside quotes.
std::vector<std::string> splitParams(const std::string& header) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false;
  for (std::size_t i = 0; i < header.size(); ++i) {
    char c = header[i];
    // An escaped pair is copied whole, so an escaped quote does not end the quoted part; unquote()
    // drops the backslash later.
    if (quoted && c == '\\' && i + 1 < header.size()) {
      cur += c;
      cur += header[++i];
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) {
      out.push_back(trimBlanks(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(trimBlanks(cur));
  return out;
}

std::string unquote(const std::string& v) {
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return v;
  std::string out;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    // The bound keeps the closing quote from being taken as the escaped character; a backslash
    // right before it stays as text.
    if (v[i] == '\\' && i + 2 < v.size()) ++i;
    out += v[i];
  }
  return out;
}

}  // namespace

DownloadTarget downloadTarget(const std::string& url) {
  QUrl uri;
  if (auto web = webUri(url))
    uri = *web;
  else
    uri = QUrl(QString::fromStdString(url));
  DownloadTarget target{uri, {}};
  // Kept encoded until after the split, so that a "%3A" inside the user name is not mistaken for
  // the separator. "us%65r:p%40ss" becomes "user:p@ss".
  const QString info = uri.userInfo(QUrl::FullyEncoded);
  if (info.isEmpty()) return target;
  std::string joined;
  bool first = true;
  for (const auto& part : info.split(QLatin1Char(':'))) {
    std::string raw = part.toStdString();
    if (!first) joined += ':';
    first = false;
    joined += percentDecode(raw).value_or(raw);
  }
  target.uri.setUserInfo(QString());
  target.authorization = "Basic " + QByteArray::fromStdString(joined).toBase64();
  return target;
}

std::optional<std::string> getFileNameForDisposition(const std::optional<std::string>& header) {
  if (!header) return std::nullopt;
  auto parts = splitParams(*header);
  std::optional<std::string> plain, extended;
  // Starts at 1 because the first piece is the disposition type, not a parameter.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    auto eq = parts[i].find('=');
    if (eq == std::string::npos) continue;
    std::string name = trimBlanks(parts[i].substr(0, eq));
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = unquote(trimBlanks(parts[i].substr(eq + 1)));
    // The first of repeated parameters wins, and names were lowered above so their case does not
    // matter.
    if (name == "filename*" && !extended)
      extended = value;
    else if (name == "filename" && !plain)
      plain = value;
  }
  // The extended form wins wherever it stands in the header: "UTF-8''a%20b.txt" gives "a b.txt".
  // Without the two quotes the plain name is used.
  if (extended) {
    auto sep = extended->find("''");
    if (sep != std::string::npos) {
      std::string encoded = extended->substr(sep + 2);
      auto decoded = percentDecode(encoded);
      if (!decoded)
        throw std::invalid_argument("malformed percent-escape in filename*: " + encoded);
      return decoded;
    }
  }
  return plain;
}

QByteArray decompressUnlabeled(const QByteArray& bytes, std::size_t maxSize) {
  if (bytes.size() < 2) return bytes;
  auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
  InflateFormat format;
  if (b0 == 0x1F && b1 == 0x8B)
    format = InflateFormat::gzip;
  else if (b0 == 0x78 && (0x78 * 256 + b1) % 31 == 0)
    format = InflateFormat::zlib;
  else
    return bytes;
  const auto out =
      inflateCapped(std::string_view(bytes.constData(), bytes.size()), format, maxSize);
  return out ? QByteArray::fromStdString(*out) : bytes;
}

}  // namespace tw::desktop
