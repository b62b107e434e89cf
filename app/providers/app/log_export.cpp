#include "providers/app/log_export.h"

#include <QDate>
#include <cstdio>
#include <fstream>

#include "platform/async/worker_pool.h"
#include "providers/app/list_holders.h"

namespace tw {

std::string encodeLogs(const std::vector<Log>& logs) {
    std::string out;
    for (size_t i = 0; i < logs.size(); ++i) {
        if (i > 0) out += '\n';
        out += "Log(logLevel: " + Enum<LogLevel>::text(logs[i].logLevel) + ", payload: " + logs[i].payload +
               ", dateTime: " + logs[i].dateTime + ")";
    }
    return out;
}

std::string logFileName(int year, int month, int day) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    return std::string("Tarnwick_") + date + ".log";
}

std::string logFileNameToday() {
    const QDate d = QDate::currentDate();
    return logFileName(d.year(), d.month(), d.day());
}

namespace {
void writeText(const std::filesystem::path& file, const std::string& text) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}
}  // namespace

async::Future<bool> exportLogs(state::Container& container, SaveFilePicker& picker, std::filesystem::path tempFile) {
    // A snapshot: appends during the encoding do not reach the worker.
    std::vector<Log> snapshot = *container.read(logsProvider).list();
    std::string text = co_await async::WorkerPool::shared().run([snapshot = std::move(snapshot)] { return encodeLogs(snapshot); });
    writeText(tempFile, text);
    auto chosen = co_await picker.saveFileWithPath(logFileNameToday(), tempFile);
    co_return chosen.has_value();
}

}  // namespace tw
