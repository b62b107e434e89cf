/*
 * Fills one table of libzip functions on the first call and returns that same table from then on.
 */
#include "common/zip_calls.h"

namespace tw::libzip {

const Functions& calls() {
  static LazyLibrary library("libzip.so.4");
  static const Functions loaded = [] {
    Functions table{};
    TW_ZIP_FUNCTIONS(TW_LAZY_LOAD)
    return table;
  }();
  return loaded;
}

}  // namespace tw::libzip
