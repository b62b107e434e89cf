// ProfileSnifferSettings: one custom profile's sniffer page (there is no global one): its switches
// and lists in one section, and the quick edit. The protocols' own entries (ports and override
// destination per protocol) are not offered as rows yet; the quick edit sets them, and a chosen
// protocol takes effect. Set profileId once, as it is made.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "models/clash/sniffer.h"
#include "viewkit/settings_page.h"
#include "viewkit/settings_section.h"

namespace tw::views {

using SnifferSectionSettings = viewkit::SectionSettings<Sniffer, SnifferOverrideKey>;

class ProfileSnifferSettings : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged FINAL)

 public:
  explicit ProfileSnifferSettings(QObject* parent = nullptr);
  ProfileSnifferSettings(state::Container& container, int64_t profileId);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  // Only the first id counts: the rows are listed for it.
  void setProfileId(const QString& id);
  const std::shared_ptr<SnifferSectionSettings>& source() const { return source_; }

 signals:
  void profileIdChanged();

 private:
  void build(int64_t id);

  std::optional<int64_t> id_;
  std::shared_ptr<SnifferSectionSettings> source_;
};

}  // namespace tw::views
