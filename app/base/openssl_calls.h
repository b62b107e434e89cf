// The few OpenSSL functions the App calls (digests, Ed25519, random bytes), through a library
// opened at the first call: nothing before the first frame needs OpenSSL, and the loader would
// otherwise map it and resolve its thousands of symbols at start.
#pragma once

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/lazy_library.h"

namespace tw::openssl {

// clang-format off
#define TW_OPENSSL_FUNCTIONS(X) \
  X(EVP_Digest) \
  X(EVP_md5) \
  X(EVP_MD_CTX_new) \
  X(EVP_MD_CTX_free) \
  X(EVP_DigestSignInit) \
  X(EVP_DigestSign) \
  X(EVP_DigestVerifyInit) \
  X(EVP_DigestVerify) \
  X(EVP_PKEY_free) \
  X(EVP_PKEY_new_raw_private_key) \
  X(EVP_PKEY_new_raw_public_key) \
  X(EVP_PKEY_get_raw_public_key) \
  X(RAND_bytes)
// clang-format on

struct Functions {
  TW_OPENSSL_FUNCTIONS(TW_LAZY_FIELD)
};

// Loaded at the first call (any thread); throws std::runtime_error when OpenSSL is missing.
const Functions& calls();

}  // namespace tw::openssl
