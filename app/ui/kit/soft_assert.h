// A check for a state that cannot happen: when it fails it logs the condition with its file and
// line as a warning and yields false, so the caller recovers instead of aborting (a window that
// stays up beats a crash for a slip in the wiring).
//
//   if (!TW_SOFT_ASSERT(scheduler)) return fallback();
#pragma once

namespace tw::ui::detail {

void softAssertFailed(const char* condition, const char* file, int line);

}  // namespace tw::ui::detail

#define TW_SOFT_ASSERT(condition) \
  (static_cast<bool>(condition)   \
       ? true                     \
       : (::tw::ui::detail::softAssertFailed(#condition, __FILE__, __LINE__), false))
