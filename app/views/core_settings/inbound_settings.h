// InboundSettings: the General page's rows that no single record field carries: the external
// controller switch and its secret, find process, and the local proxy's authentication with its
// account and password. Each writes its holder in one update, with the rules the rows share: an
// opened controller gets a secret, a closed one loses it; authentication switched on without a
// user name gets a generated user name and password. The secret and the password are secret
// rows, shown masked and never logged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/network_props.h"
#include "models/clash/patch_clash_config.h"
#include "viewkit/settings_source.h"

namespace tw::views {

// The rules, on their records, so each is tested without a page.
PatchClashConfig withControllerOpen(PatchClashConfig patch, bool open);
AuthenticationProps withAuthentication(AuthenticationProps auth, bool enable);
// Trims the account and removes every ":", which would split the credential.
std::string normalisedAccount(std::string_view text);

class InboundSettings final : public viewkit::SettingsSource {
 public:
  explicit InboundSettings(std::function<state::Container&()> container);

  std::vector<std::string> keys() const override;
  bool has(std::string_view key) const override;
  const SettingMeta& meta(std::string_view key) const override;
  const std::vector<Json>& options(std::string_view key) const override;
  Json value(std::string_view key) const override;
  Json defaultValue(std::string_view key) const override;
  void write(std::string_view key, const Json& value) override;
  state::Subscription listen(std::function<void()> changed) override;
  // The secret row shows only while the controller is open, the account and password only while
  // authentication is on.
  bool present(std::string_view key) const override;

 private:
  std::function<state::Container&()> container_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::views
