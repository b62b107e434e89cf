// currentStackTrace: the calling thread's stack as text, for traces users copy and warning lines.
#pragma once

#include <string>

namespace tw {

// One frame a line, innermost first, without this function's own frames; function names come
// from the symbol tables (no debug info needed).
std::string currentStackTrace();

}  // namespace tw
