// Spilled core answers: files the core writes into the spill folder instead of a large frame.
#pragma once

// Only a file whose parent is the spill folder itself (compared after resolving both),
// that is a plain file and not a link, is read; only a path in that folder is ever
// deleted. The core names these paths, so nothing it says can make us read or delete
// anything elsewhere. Reads and JSON decoding run on a worker thread.

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/core_frames.h"
#include "core/core_method.h"
#include "platform/async/future.h"

namespace tw::core {

using SpillFolder = std::filesystem::path;

// A spill file larger than this is refused (spill_error) and deleted unread, as an oversized
// frame is: a broken or hostile core cannot make us hold an unbounded file in memory. Spills
// carry what frames cannot, so the cap is well above the frame's.
inline constexpr std::uint64_t kMaxSpillBytes = 256ull * 1024 * 1024;

// The folder "responses" in the data directory.
SpillFolder defaultSpillFolder();

// The path, normalised, when it names an entry directly inside the folder.
std::optional<std::filesystem::path> spillPathIn(const SpillFolder& folder,
                                                 const std::string& path);

// Converts a spilled method's "result" into records, on the worker; absent methods stay JSON,
// except getConnections, whose answer is read straight into a TrackerSnapshot
// (core/connections_answer.h) unless a converter is set for it.
using ResultModelConverter = std::function<std::any(const Json& result)>;
void setResultModelConverter(CoreMethod method, ResultModelConverter converter);
// `object` with "model" filled for a method with a converter, when it carries no error and no file.
CoreMethodResponse withResultModel(CoreMethod method, CoreMethodResponse response);

// The response that stands for one naming a file: read, decoded and deleted; a spill_error
// response when the file is outside the folder (left alone) or unreadable (deleted).
async::Future<CoreMethodResponse> resolveSpilledResponse(const SpillFolder& folder,
                                                         CoreMethodResponse response,
                                                         CoreMethod method);
// The text of a spilled file, deleted after reading; spill_error when it is outside the folder.
async::Future<std::string> readSpilledText(const SpillFolder& folder, const std::string& path);
// Deletes the files a response names in "file" and in a text "result".
void discardSpilledResponse(const SpillFolder& folder, const CoreMethodResponse& response);
// Deletes the file a text value names, when it lies in the spill folder.
void discardSpilledFile(const SpillFolder& folder, const Json& value);

}  // namespace tw::core
