#include "providers/app/log_secrets.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/app_path.h"
#include "common/proxy_secrets.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"

namespace tw {

namespace {
// What of a profile its secrets come from: its address and its file, stamped on each update.
struct ProfileFile {
  int64_t id = 0;
  std::string url;
  std::optional<Timestamp> lastUpdateDate;
  bool operator==(const ProfileFile&) const = default;
};
std::string profileText(int64_t id) {
  std::ifstream in(appPath().getProfilePath(std::to_string(id)), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

const state::Provider<SecretMask> logSecretsProvider(
    "logSecretsProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      std::vector<std::string> secrets;
      // Narrowed, so a switched mode or a proxy chosen in a group reads no profile file again.
      secrets.push_back(
          ref.watch(patchClashConfigProvider, [](const auto& config) { return config.secret; }));
      secrets.push_back(ref.watch(networkSettingProvider, [](const auto& setting) {
        return setting.authentication.password;
      }));
      try {
        const auto profiles = ref.watch(profilesProvider, [](const auto& list) {
          std::vector<ProfileFile> out;
          for (const Profile& p : list) out.push_back({p.id, p.url, p.lastUpdateDate});
          return out;
        });
        for (const ProfileFile& profile : profiles) {
          for (auto& part : urlSecrets(profile.url)) secrets.push_back(std::move(part));
          for (auto& part : proxySecretsOfYaml(profileText(profile.id)))
            secrets.push_back(std::move(part));
        }
      } catch (const std::exception&) {
        // No profile library (a store that failed to open): the other secrets still go.
      }
      return SecretMask(std::move(secrets));
    });

}  // namespace tw
