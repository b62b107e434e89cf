#include "base/openssl_calls.h"

#include "base/lazy_library.h"

namespace tw::openssl {

const Functions& calls() {
  static LazyLibrary library("libcrypto.so.3");
  // Built once; a throw here reaches the caller, whose call fails as a missing library would.
  static const Functions loaded = [] {
    Functions f{};
#define TW_OPENSSL_LOAD(name) f.name = library.function<decltype(&::name)>(#name);
    TW_OPENSSL_FUNCTIONS(TW_OPENSSL_LOAD)
#undef TW_OPENSSL_LOAD
    return f;
  }();
  return loaded;
}

}  // namespace tw::openssl
