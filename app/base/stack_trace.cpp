/*
 * Writes up to 64 frames as numbered lines, with "?" for a frame without a name, or "unavailable"
 * when there are no frames.
 */
#include "base/stack_trace.h"

#include <boost/stacktrace.hpp>

#include <sstream>

namespace tw {

std::string currentStackTrace() {
  // Skips this function and the stacktrace constructor.
  const boost::stacktrace::stacktrace trace(2, 64);
  std::ostringstream out;
  std::size_t index = 0;
  for (const boost::stacktrace::frame& frame : trace) {
    std::string name = frame.name();
    if (name.empty()) name = "?";
    out << '#' << index++ << ' ' << name << '\n';
  }
  std::string text = out.str();
  // Drops the last line break; pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
  return text.empty() ? "unavailable" : text;
}

}  // namespace tw
