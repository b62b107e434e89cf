// GlobalDnsSettings: the global DNS page: the patch's DNS entries, which replace the DNS of every
// URL and file profile. It offers the ten keys those profiles take, and no quick edit.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "views/core_settings/dns_settings_page.h"

namespace tw::views {

class GlobalDnsSettings : public DnsSettingsPage {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit GlobalDnsSettings(QObject* parent = nullptr);
};

}  // namespace tw::views
