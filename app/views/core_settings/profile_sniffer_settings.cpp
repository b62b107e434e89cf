#include "views/core_settings/profile_sniffer_settings.h"

#include <utility>

#include "l10n/app_localizations.h"
#include "views/shared/settings_quick_edit.h"

namespace tw::views {

ProfileSnifferSettings::ProfileSnifferSettings(QObject* parent) : SettingsPage(nullptr, parent) {}

ProfileSnifferSettings::ProfileSnifferSettings(state::Container& container, int64_t profileId)
    : SettingsPage(&container) {
  build(profileId);
}

void ProfileSnifferSettings::setProfileId(const QString& id) {
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  if (!ok || id_) return;
  build(value);
}

void ProfileSnifferSettings::build(int64_t id) {
  using K = SnifferOverrideKey;
  id_ = id;
  source_ = std::make_shared<SnifferSectionSettings>(
      [this]() -> state::Container& { return container(); },
      viewkit::profileSection(id, &ProfileOverrides::sniffer,
                              &ProfileOverrides::snifferOverrideKeys),
      std::vector<K>{K::enable, K::overrideDest, K::forceDnsMapping, K::parsePureIp, K::forceDomain,
                     K::skipDomain, K::skipSrcAddress, K::skipDstAddress});
  source_->quickEditWith({EditorSchema::sniffer,
                          [](const Sniffer& sniffer, const SnifferOverrideKeys& keys) {
                            return sniffer.overrideYaml(keys);
                          },
                          [](const Sniffer& sniffer, std::string_view text) {
                            SnifferOverrideResult r = sniffer.applyOverrideYaml(text);
                            return std::pair{std::move(r.keys), std::move(r.sniffer)};
                          }});
  section("options");
  fields(source_);
  quickEditWith([this] {
    const auto l10n = currentAppLocalizations();
    openSettingsQuickEdit(*this, container(), l10n->sniffer(), source_);
  });
  finish();
  emit profileIdChanged();
}

}  // namespace tw::views

#include "moc_profile_sniffer_settings.cpp"
