// The read of a file the user chose for a profile (import, upload): on a worker, sized before it
// is read, and refused in the catalog's words.
#pragma once

#include <cstddef>
#include <string>

#include "base/capped_inflate.h"
#include "platform/async/future.h"

namespace tw {

// The file's bytes; fails with a MessageException whose text is the catalog's: the download cap's
// words over `maxBytes` (an imported file gets no more than a download), else that the file, named
// by its own name only, cannot be read.
async::Future<std::string> readChosenProfileFile(std::string path,
                                                 std::size_t maxBytes = kMaxDownloadBytes);

}  // namespace tw
