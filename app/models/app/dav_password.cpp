#include "models/app/dav_password.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include <QByteArray>

#include "base/file_ext.h"
#include "base/openssl_calls.h"

namespace tw {
namespace {

std::mutex& tableMutex() {
  static std::mutex m;
  return m;
}
std::optional<DavPasswordTable>& overrideTable() {
  static std::optional<DavPasswordTable> t;
  return t;
}

std::optional<DavPasswordTable> tableFromHex(const char* text) {
  if (!text) return std::nullopt;
  const std::string s(text);
  if (s.size() != 32) return std::nullopt;
  DavPasswordTable out{};
  for (size_t i = 0; i < 16; ++i) {
    auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int hi = nibble(s[2 * i]), lo = nibble(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return out;
}

QByteArray scramble(const QByteArray& bytes, const QByteArray& salt,
                    const DavPasswordTable& table) {
  QByteArray out(bytes.size(), '\0');
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto k = static_cast<size_t>(i % 16);
    out[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^
                               static_cast<uint8_t>(salt[static_cast<qsizetype>(k)]) ^ table[k]);
  }
  return out;
}

std::optional<QByteArray> decodeUrlBase64(const std::string& part) {
  auto result = QByteArray::fromBase64Encoding(
      QByteArray::fromStdString(part),
      QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!result) return std::nullopt;
  return *result;
}

}  // namespace

const DavPasswordTable& defaultDavPasswordTable() {
  static const DavPasswordTable table{0x5a, 0x3c, 0x91, 0x0e, 0xd7, 0x48, 0xb2, 0x6f,
                                      0x13, 0xa5, 0xe9, 0x74, 0x2b, 0xc8, 0x06, 0x9d};
  return table;
}

DavPasswordTable davPasswordTable() {
  std::lock_guard lock(tableMutex());
  if (overrideTable()) return *overrideTable();
  if (auto env = tableFromHex(std::getenv("TARNWICK_DAV_PASSWORD_TABLE"))) return *env;
  return defaultDavPasswordTable();
}

void setDavPasswordTable(const std::optional<DavPasswordTable>& table) {
  std::lock_guard lock(tableMutex());
  overrideTable() = table;
}

std::string encodeDavPassword(const std::string& plain) {
  if (plain.empty()) return {};
  QByteArray salt(16, '\0');
  if (openssl::calls().RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), 16) != 1)
    throw std::runtime_error("no secure random source for the WebDAV password salt");
  const QByteArray scrambled = scramble(QByteArray::fromStdString(plain), salt, davPasswordTable());
  const auto enc = QByteArray::Base64UrlEncoding;
  return "v1." + salt.toBase64(enc).toStdString() + "." + scrambled.toBase64(enc).toStdString();
}

std::string decodeDavPassword(const std::optional<std::string>& stored) {
  if (!stored || stored->empty()) return {};
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = stored->find('.', start);
    parts.push_back(
        stored->substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // Older builds stored the password as entered.
  if (parts.size() != 3 || parts[0] != "v1") return *stored;
  const auto salt = decodeUrlBase64(parts[1]);
  const auto body = decodeUrlBase64(parts[2]);
  if (!salt || !body || salt->size() != 16) return {};
  const QByteArray plain = scramble(*body, *salt, davPasswordTable());
  std::string text = plain.toStdString();
  if (!isValidUtf8(text)) return {};
  return text;
}

}  // namespace tw
