/*
 * Shows one profile's NTP overrides as a single section of rows with a YAML quick edit. Until an
 * id is known the page has no source and no rows; the id, from the constructor or the property,
 * triggers build(), which sets up both.
 */
#include "views/core_settings/profile_ntp_settings.h"

#include <utility>

#include "views/shared/settings_quick_edit.h"

namespace tw::views {

ProfileNtpSettings::ProfileNtpSettings(QObject* parent) : SettingsPage(nullptr, parent) {}

ProfileNtpSettings::ProfileNtpSettings(state::Container& container, int64_t profileId)
    : SettingsPage(&container) {
  build(profileId);
}

void ProfileNtpSettings::setProfileId(const QString& id) {
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  // A failed parse keeps id_ empty, so "abc" followed by "12" builds for 12, while a further "13"
  // is ignored.
  if (!ok || id_) return;
  build(value);
}

void ProfileNtpSettings::build(int64_t id) {
  id_ = id;
  // The callback holds a bare pointer to this page, so a copy of source() must not be used after
  // the page is destroyed.
  source_ = std::make_shared<NtpSectionSettings>(
      [this]() -> state::Container& { return container(); },
      viewkit::profileSection(id, &ProfileOverrides::ntp, &ProfileOverrides::ntpOverrideKeys,
                              &CustomProfileIssues::ntp));
  source_->quickEditWith(
      {EditorSchema::ntp,
       [](const Ntp& ntp, const NtpOverrideKeys& keys) { return ntp.overrideYaml(keys); },
       [](const Ntp& ntp, std::string_view text) {
         NtpOverrideResult r = ntp.applyOverrideYaml(text);
         return std::pair{std::move(r.keys), std::move(r.ntp)};
       }});
  section("options");
  fields(source_);
  quickEditWith(
      [this] { openSettingsQuickEdit(*this, container(), QStringLiteral("NTP"), source_); });
  finish();
  // Emitted last, so a handler finds the source set and the rows listed.
  emit profileIdChanged();
}

}  // namespace tw::views

#include "moc_profile_ntp_settings.cpp"
