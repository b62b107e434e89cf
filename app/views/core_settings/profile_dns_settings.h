// ProfileDnsSettings: one custom profile's DNS page: every DNS key, the profile's DNS issues above
// the rows, and the quick edit of the chosen keys as YAML. Set profileId once, as it is made.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "views/core_settings/dns_settings_page.h"

namespace tw::views {

class ProfileDnsSettings : public DnsSettingsPage {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged FINAL)

 public:
  explicit ProfileDnsSettings(QObject* parent = nullptr);
  ProfileDnsSettings(state::Container& container, int64_t profileId);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  // Only the first id counts: the rows are listed for it.
  void setProfileId(const QString& id);
  const std::shared_ptr<DnsSectionSettings>& source() const { return source_; }

 signals:
  void profileIdChanged();

 private:
  void build(int64_t id);

  std::optional<int64_t> id_;
  std::shared_ptr<DnsSectionSettings> source_;
};

}  // namespace tw::views
