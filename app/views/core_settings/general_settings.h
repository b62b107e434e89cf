// GeneralSettings: the General page: start-up and background, requests, the inbound listeners
// (ports, external controller, authentication), connection behaviour, the core's general
// overrides and logging. Every row writes its holder at once; the page keeps no state. The port
// row opens the port form; the User-Agent and on-demand rows are not offered yet.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>

#include "viewkit/settings_page.h"
#include "viewkit/settings_section.h"

namespace tw::views {

class InboundSettings;

class GeneralSettings : public viewkit::SettingsPage {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit GeneralSettings(QObject* parent = nullptr);
  explicit GeneralSettings(state::Container& container);

 private:
  void build();
  void openPorts();

  std::shared_ptr<InboundSettings> inbound_;
};

}  // namespace tw::views
