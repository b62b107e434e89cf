// NetworkSettings: the Network page: the system proxy and its bypass list; TUN, its stack,
// automatic system DNS and the outbound interface; the global TUN overrides; TCP keep-alive.
// Every row writes its holder at once; the page keeps no state.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "viewkit/settings_page.h"

namespace tw::views {

class NetworkSettings : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit NetworkSettings(QObject* parent = nullptr);
  explicit NetworkSettings(state::Container& container);

 private:
  void build();
};

}  // namespace tw::views
