#include "actions/chosen_profile_file.h"

#include <filesystem>
#include <utility>
#include <variant>

#include "base/message_exception.h"
#include "common/chosen_file.h"
#include "l10n/app_localizations.h"
#include "platform/async/worker_pool.h"

namespace tw {

async::Future<std::string> readChosenProfileFile(std::string path, std::size_t maxBytes) {
  // A subscription runs to many megabytes and a stale network mount can stall: never the UI's.
  auto reading = async::WorkerPool::shared().run(
      [](const std::string& file, std::size_t cap) { return readChosenFile(file, cap); }, path,
      maxBytes);
  std::variant<std::string, ChosenFileFault> read = co_await reading;
  if (auto* bytes = std::get_if<std::string>(&read)) co_return std::move(*bytes);
  const auto l10n = currentAppLocalizations();
  if (!l10n) throw MessageException("The file cannot be read");
  if (std::get<ChosenFileFault>(read) == ChosenFileFault::tooLarge)
    throw MessageException(
        l10n->downloadTooLarge(static_cast<qint64>(maxBytes >> 20)).toStdString());
  // Only the name: the folders above it may say more about the user than the message needs.
  const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
  throw MessageException(l10n->chosenFileUnreadable(name).toStdString());
}

}  // namespace tw
