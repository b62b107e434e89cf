// A strict text-file read on a worker, for records that load their own files.
#pragma once

#include <optional>
#include <string>

#include "base/file_ext.h"
#include "platform/async/future.h"

namespace tw {

// readTextFile on a worker: the UTF-8 text, none when the file does not exist.
async::Future<std::optional<std::string>> readTextFileTask(Path file);

}  // namespace tw
