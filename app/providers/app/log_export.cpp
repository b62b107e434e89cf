#include "providers/app/log_export.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "base/app_path.h"
#include "base/display_format.h"
#include "base/file_ext.h"
#include "base/secret_mask.h"
#include "common/log_tasks.h"
#include "common/proxy_secrets.h"
#include "providers/app/list_holders.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"

namespace tw {

namespace {
// Logs name hosts the user visited: the file is owner-only and never reuses an existing name.
void writePrivateText(const std::filesystem::path& file, const std::string& text) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  createPrivateFile(file, text);
}
std::string profileText(const Profile& profile) {
  std::ifstream in(appPath().getProfilePath(std::to_string(profile.id)), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
// The client's own secrets, which its log lines may spell out: the controller secret, the proxy
// password, the credentials in subscription URLs and those of every profile's proxies (the
// core quotes a proxy's definition when it refuses one).
std::vector<std::string> clientSecrets(state::Container& container) {
  std::vector<std::string> secrets;
  secrets.push_back(container.read(patchClashConfigProvider).secret);
  secrets.push_back(container.read(networkSettingProvider).authentication.password);
  try {
    for (const Profile& profile : container.read(profilesProvider)) {
      for (auto& part : urlSecrets(profile.url)) secrets.push_back(std::move(part));
      for (auto& part : proxySecretsOfYaml(profileText(profile)))
        secrets.push_back(std::move(part));
    }
  } catch (const std::exception&) {
    // No profile library (a store that failed to open): the other secrets still go.
  }
  return secrets;
}
}  // namespace

// Keeps temporaries out of co_await expressions (the GCC 12 rule in platform/async/async.h).
async::Future<bool> exportLogs(state::Container& container, SaveFilePicker& picker,
                               std::filesystem::path tempFile) {
  // A snapshot: appends during the encoding do not reach the worker.
  std::vector<Log> snapshot = *container.read(logsProvider).list();
  // Only a file this export created is removed; an existing name makes the write fail.
  auto created = std::make_shared<bool>(false);
  return encodeLogsTask(std::move(snapshot))
      .then([&picker, tempFile, created,
             secrets = clientSecrets(container)](const std::string& text) {
        writePrivateText(tempFile, maskSecrets(text, secrets));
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
