#include "providers/app/log_secrets.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/app_path.h"
#include "common/proxy_secrets.h"
#include "platform/async/worker_pool.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_secrets.h"

namespace tw {

namespace {
// What of a profile its secrets come from: its address and its file, stamped on each update.
struct ProfileFile {
  int64_t id = 0;
  std::string url;
  std::optional<Timestamp> lastUpdateDate;
  bool operator==(const ProfileFile&) const = default;
};

std::string profileFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Worker only: every profile file read and parsed, one that cannot be skipped.
SecretMask maskOfProfiles(std::vector<std::string> secrets,
                          std::vector<std::filesystem::path> files) {
  for (const auto& file : files) {
    try {
      for (auto& part : proxySecretsOfYaml(profileFileText(file)))
        secrets.push_back(std::move(part));
    } catch (const std::exception&) {
      // A file that does not parse quotes no proxy the core accepted.
    }
  }
  return SecretMask(std::move(secrets));
}
}  // namespace

const state::AsyncProvider<SecretMask> logSecretsProvider(
    "logSecretsProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      std::vector<std::string> secrets;
      // Narrowed, so a switched mode or a proxy chosen in a group reads no profile file again.
      secrets.push_back(
          ref.watch(patchClashConfigProvider, [](const auto& config) { return config.secret; }));
      secrets.push_back(ref.watch(networkSettingProvider, [](const auto& setting) {
        return setting.authentication.password;
      }));
      // The backup target's password, and any credentials its address carries.
      const auto dav = ref.watch(davSettingProvider, [](const auto& setting) {
        return setting ? std::pair(setting->password, setting->uri)
                       : std::pair<std::string, std::string>();
      });
      secrets.push_back(dav.first);
      for (auto& part : urlSecrets(dav.second)) secrets.push_back(std::move(part));
      // The gateway's access and refresh tokens and the device key's seed.
      for (const std::string& part : ref.watch(gatewaySecretsProvider)) secrets.push_back(part);
      std::vector<std::filesystem::path> files;
      try {
        const auto profiles = ref.watch(profilesProvider, [](const auto& list) {
          std::vector<ProfileFile> out;
          for (const Profile& p : list) out.push_back({p.id, p.url, p.lastUpdateDate});
          return out;
        });
        for (const ProfileFile& profile : profiles) {
          // The whole address, and its parts that act as credentials wherever they stand.
          if (!profile.url.empty()) secrets.push_back(profile.url);
          for (auto& part : urlSecrets(profile.url)) secrets.push_back(std::move(part));
          files.push_back(appPath().getProfilePath(std::to_string(profile.id)));
        }
      } catch (const std::exception&) {
        // No profile library (a store that failed to open): the other secrets still go.
      }
      // Large profiles take a while to parse: never on the UI thread.
      return async::WorkerPool::shared().run(maskOfProfiles, std::move(secrets), std::move(files));
    });

}  // namespace tw
