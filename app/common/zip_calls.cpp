#include "common/zip_calls.h"

#include "base/lazy_library.h"

namespace tw::libzip {

const Functions& calls() {
  static LazyLibrary library("libzip.so.4");
  static const Functions loaded = [] {
    Functions f{};
#define TW_ZIP_LOAD(name) f.name = library.function<decltype(&::name)>(#name);
    TW_ZIP_FUNCTIONS(TW_ZIP_LOAD)
#undef TW_ZIP_LOAD
    return f;
  }();
  return loaded;
}

}  // namespace tw::libzip
