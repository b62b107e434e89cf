// A library opened at its first call: its functions work, and a missing library or function is a
// clear error instead of a crash.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/lazy_library.h"
#include "base/md5.h"

namespace tw {
namespace {

TEST(LazyLibraryTest, FunctionsOfALibraryOpenedAtTheFirstCallWork) {
  EXPECT_EQ(toMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  LazyLibrary libm("libm.so.6");
  EXPECT_DOUBLE_EQ(libm.function<double (*)(double)>("sqrt")(9.0), 3.0);
}

TEST(LazyLibraryTest, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
  struct Case {
    const char* soname;
    const char* function;
    const char* named;
  };
  for (const Case& c :
       {Case{"libtw-absent.so.1", "f", "libtw-absent.so.1 cannot be loaded"},
        Case{"libm.so.6", "tw_absent_function", "libm.so.6 has no tw_absent_function"}}) {
    LazyLibrary library(c.soname);
    for (int attempt = 0; attempt < 2; ++attempt) {  // the second call fails the same way
      try {
        library.function<void (*)()>(c.function);
        ADD_FAILURE() << c.soname << " " << c.function << " was found";
      } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
      }
    }
  }
}

}  // namespace
}  // namespace tw
