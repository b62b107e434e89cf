// A shared library opened at its first call instead of by the loader at start: the loader then
// neither maps it nor resolves its symbols before the first frame.
#pragma once

#include <mutex>
#include <string>

namespace tw {

class LazyLibrary {
 public:
  // `soname`: the name the loader finds it by, such as "libzip.so.4".
  explicit LazyLibrary(const char* soname) : soname_(soname) {}

  // The function `name` in the library, opened at the first call; throws std::runtime_error when
  // the library or the function is missing.
  template <class F>
  F function(const char* name) {
    return reinterpret_cast<F>(address(name));
  }

 private:
  void* address(const char* name);

  const char* soname_;
  std::once_flag opened_;
  void* handle_ = nullptr;
  std::string openError_;
};

}  // namespace tw

// For a table of functions named by an X-macro list: a field typed as the library's header
// declares the function, and its load from `library` into `table`.
#define TW_LAZY_FIELD(name) decltype(&::name) name;
#define TW_LAZY_LOAD(name) table.name = library.function<decltype(&::name)>(#name);
