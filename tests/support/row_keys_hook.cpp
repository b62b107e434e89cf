// Linked into every test program: a key that two rows of one list share fails the running test,
// whether or not a view's warning guard is up. Programs without the row models leave the hook
// unresolved and install nothing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tw::ui::typed_rows {
using DuplicateKeyHook = void (*)(std::string_view record, const std::string& key);
[[gnu::weak]] DuplicateKeyHook setDuplicateKeyHook(DuplicateKeyHook hook);
}  // namespace tw::ui::typed_rows

namespace {

void failOnSharedKey(std::string_view record, const std::string& key) {
  ADD_FAILURE() << "two " << record << " rows share the key \"" << key
                << "\": key the list by what tells its rows apart";
}

[[maybe_unused]] const bool kRowKeysHooked = [] {
  if (&tw::ui::typed_rows::setDuplicateKeyHook)
    tw::ui::typed_rows::setDuplicateKeyHook(failOnSharedKey);
  return true;
}();

}  // namespace
