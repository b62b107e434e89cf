// Log export: the in-memory log as text, one entry per line, offered through the save dialog.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "models/app/log_entry.h"
#include "platform/async/future.h"
#include "platform/state/container.h"

namespace tw {

// "Log(logLevel: LogLevel.info, payload: x, dateTime: y)" per entry, joined by "\n".
std::string encodeLogs(const std::vector<Log>& logs);
// "Tarnwick_2024-01-02.log" for the local date.
std::string logFileName(int year, int month, int day);
std::string logFileNameToday();

// The save dialog: shows it for an existing file and returns the chosen place (none: cancelled).
class SaveFilePicker {
public:
    virtual ~SaveFilePicker() = default;
    virtual async::Future<std::optional<std::filesystem::path>> saveFileWithPath(const std::string& suggestedName,
                                                                                 const std::filesystem::path& file) = 0;
};

// Encodes in a worker, writes `tempFile`, offers it; true when the user chose a place.
async::Future<bool> exportLogs(state::Container& container, SaveFilePicker& picker, std::filesystem::path tempFile);

}  // namespace tw
