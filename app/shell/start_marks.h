// Start-up marks for the start-up benchmark: where the time before the first usable frame goes.
#pragma once

namespace tw {

// With TARNWICK_FIRST_FRAME_EXIT set (the benchmark's runs), writes "mark <monotonic ns> <name>"
// to stderr; otherwise does nothing. `name` is one word.
void startMark(const char* name);

}  // namespace tw
