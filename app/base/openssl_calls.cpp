#include "base/openssl_calls.h"

namespace tw::openssl {

const Functions& calls() {
  static LazyLibrary library("libcrypto.so.3");
  // Built once; a throw here reaches the caller, whose call fails as a missing library would.
  static const Functions loaded = [] {
    Functions table{};
    TW_OPENSSL_FUNCTIONS(TW_LAZY_LOAD)
    return table;
  }();
  return loaded;
}

}  // namespace tw::openssl
