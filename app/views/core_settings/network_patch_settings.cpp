/*
 * Presents two TUN settings and the interface name as one settings source, all stored in the patch
 * config. Each call first singles out the interface name, a field of the patch itself, and sends
 * the other keys through fieldOf to the nested Tun record. Metadata, options and conversion come
 * from the records' own field tables, so no labels or defaults are repeated here.
 */
#include "views/core_settings/network_patch_settings.h"

#include <stdexcept>
#include <utility>

#include "providers/config/settings_providers.h"
#include "record/setting_fields.h"

namespace tw::views {

namespace {

constexpr std::string_view kInterfaceName = "interface-name";

// The TUN record's keys as the rows name them.
std::string_view fieldOf(std::string_view key) {
  // Row keys differ from the record's names: "stackMode" reads and writes Tun's "stack". The
  // interface name is not known here and would throw, so callers must test for it first.
  if (key == "tun") return "enable";
  if (key == "stackMode") return "stack";
  throw std::logic_error("The TUN rows have no setting \"" + std::string(key) + "\"");
}

}  // namespace

NetworkPatchSettings::NetworkPatchSettings(std::function<state::Container&()> container)
    : container_(std::move(container)) {}

std::vector<std::string> NetworkPatchSettings::keys() const {
  return {"tun", "stackMode", std::string(kInterfaceName)};
}

bool NetworkPatchSettings::has(std::string_view key) const {
  return key == "tun" || key == "stackMode" || key == kInterfaceName;
}

const SettingMeta& NetworkPatchSettings::meta(std::string_view key) const {
  if (key == kInterfaceName) return *settingField<PatchClashConfig>(key).meta;
  return *settingField<Tun>(fieldOf(key)).meta;
}

const std::vector<Json>& NetworkPatchSettings::options(std::string_view key) const {
  if (key == kInterfaceName) return settingField<PatchClashConfig>(key).options;
  return settingField<Tun>(fieldOf(key)).options;
}

Json NetworkPatchSettings::value(std::string_view key) const {
  const PatchClashConfig& patch = container_().read(patchClashConfigProvider);
  if (key == kInterfaceName) return settingField<PatchClashConfig>(key).get(patch);
  return settingField<Tun>(fieldOf(key)).get(patch.tun);
}

Json NetworkPatchSettings::defaultValue(std::string_view key) const {
  if (key == kInterfaceName) return settingField<PatchClashConfig>(key).defaultValue();
  // Taken from the tun inside a default patch, not from a bare Tun, so a default the patch gives
  // that member counts.
  return settingField<Tun>(fieldOf(key)).get(PatchClashConfig{}.tun);
}

void NetworkPatchSettings::write(std::string_view key, const Json& value) {
  auto& holder = container_().notifier(patchClashConfigProvider);
  if (key == kInterfaceName) {
    const auto& field = settingField<PatchClashConfig>(key);
    holder.update([&field, &value](PatchClashConfig p) {
      field.set(p, value);
      return p;
    });
    return;
  }
  const auto& field = settingField<Tun>(fieldOf(key));
  holder.update([&field, &value](PatchClashConfig p) {
    // Sets the field on the copy the holder passes in; returning that copy stores it, with the
    // rest of the patch untouched.
    field.set(p.tun, value);
    return p;
  });
}

bool NetworkPatchSettings::present(std::string_view key) const {
  if (key != kInterfaceName) return true;
  // The name matters only in custom mode, so the row hides in the others while its value stays
  // stored.
  return container_().read(patchClashConfigProvider).interfaceNameMode == InterfaceNameMode::custom;
}

state::Subscription NetworkPatchSettings::listen(std::function<void()> changed) {
  // One listener is enough, because the three values and the mode that decides visibility share
  // this holder.
  return container_().listen(
      patchClashConfigProvider,
      [changed = std::move(changed)](const auto*, const auto&) { changed(); });
}

}  // namespace tw::views
