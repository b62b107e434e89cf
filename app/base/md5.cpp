#include "base/md5.h"

#include <stdexcept>

#include "base/openssl_calls.h"

namespace tw {

std::string toMd5(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!openssl::calls().EVP_Digest(text.data(), text.size(), digest, &length,
                                   openssl::calls().EVP_md5(), nullptr))
    throw std::runtime_error("MD5 is not available");
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0xf];
  }
  return out;
}

}  // namespace tw
