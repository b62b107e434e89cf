// Log export: the in-memory log as text, written to a private temporary file and offered through
// the save dialog.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/async/future.h"
#include "platform/state/container.h"

namespace tw {

// The save dialog: shows it for an existing file and returns the chosen place (none: cancelled).
class SaveFilePicker {
 public:
  virtual ~SaveFilePicker() = default;
  virtual async::Future<std::optional<std::filesystem::path>> saveFileWithPath(
      const std::string& suggestedName, const std::filesystem::path& file) = 0;
};

// Encodes a snapshot of the log in a worker, writes it to a fresh private file at `tempFile`,
// offers it as "Tarnwick_<date>.log"; true when the user chose a place. The temporary file is
// removed afterwards whatever happened. `picker` must outlive the returned future.
async::Future<bool> exportLogs(state::Container& container, SaveFilePicker& picker,
                               std::filesystem::path tempFile);
// The same with a fresh name in the application's temporary folder.
async::Future<bool> exportLogs(state::Container& container, SaveFilePicker& picker);

}  // namespace tw
