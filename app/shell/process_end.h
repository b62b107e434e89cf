// The one way a run ends the process at once: live cores first, then the streams, then _Exit.
#pragma once

namespace tw {

[[noreturn]] void endProcess(int code);

}  // namespace tw
