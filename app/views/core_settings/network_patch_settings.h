// NetworkPatchSettings: the network page's patch rows that a plain field row cannot be: the TUN
// record's switch and stack (each write replaces only its own field of the record), and the
// interface name, shown only while the outbound interface is custom (the name is kept in every
// mode).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "viewkit/settings_source.h"

namespace tw::views {

class NetworkPatchSettings final : public viewkit::SettingsSource {
 public:
  explicit NetworkPatchSettings(std::function<state::Container&()> container);

  std::vector<std::string> keys() const override;
  bool has(std::string_view key) const override;
  const SettingMeta& meta(std::string_view key) const override;
  const std::vector<Json>& options(std::string_view key) const override;
  Json value(std::string_view key) const override;
  Json defaultValue(std::string_view key) const override;
  void write(std::string_view key, const Json& value) override;
  state::Subscription listen(std::function<void()> changed) override;
  bool present(std::string_view key) const override;

 private:
  std::function<state::Container&()> container_;
};

}  // namespace tw::views
