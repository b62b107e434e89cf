#include "providers/app/log_export.h"

#include <memory>
#include <system_error>

#include "base/app_path.h"
#include "base/display_format.h"
#include "base/file_ext.h"
#include "base/secret_mask.h"
#include "common/log_tasks.h"
#include "platform/state/subscription.h"
#include "providers/app/list_holders.h"
#include "providers/app/log_secrets.h"

namespace tw {

namespace {
// Logs name hosts the user visited: the file is owner-only and never reuses an existing name.
void writePrivateText(const std::filesystem::path& file, const std::string& text) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  createPrivateFile(file, text);
}
}  // namespace

// Keeps temporaries out of co_await expressions (the GCC 12 rule in platform/async/async.h).
async::Future<bool> exportLogs(state::Container& container, SaveFilePicker& picker,
                               std::filesystem::path tempFile) {
  // A snapshot: appends during the encoding do not reach the worker.
  std::vector<Log> snapshot = *container.read(logsProvider).list();
  // Only a file this export created is removed; an existing name makes the write fail.
  auto created = std::make_shared<bool>(false);
  // The mask may still be loading: the file waits for it, and the listener keeps it loaded.
  auto keep = std::make_shared<state::Subscription>(
      container.listen(logSecretsProvider, [](const auto*, const auto&) {}));
  auto mask = container.element(logSecretsProvider).settled();
  return encodeLogsTask(std::move(snapshot))
      .then([mask, keep](const std::string& text) {
        return mask.then([text](const SecretMask& secrets) { return secrets.apply(text); });
      })
      .then([&picker, tempFile, created, keep](const std::string& text) {
        writePrivateText(tempFile, text);
        *created = true;
        return picker.saveFileWithPath(logFileName(), tempFile);
      })
      .then([](const std::optional<std::filesystem::path>& chosen) { return chosen.has_value(); })
      .whenComplete([tempFile, created] {
        if (!*created) return;
        std::error_code ignored;
        std::filesystem::remove(tempFile, ignored);
      });
}

async::Future<bool> exportLogs(state::Container& container, SaveFilePicker& picker) {
  return exportLogs(container, picker, appPath().tempFilePath());
}

async::Future<bool> Logs::exportLogs(SaveFilePicker& picker) {
  return tw::exportLogs(container(), picker);
}

}  // namespace tw
