// GeneralSettings: the General page: start-up and background, requests, the inbound listeners
// (ports, external controller, authentication), connection behaviour, the core's general
// overrides and logging. Every row writes its holder at once; the page keeps no state. The port
// row opens the port form, the on-demand and User-Agent rows their pages.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>

#include "viewkit/settings_page.h"
#include "viewkit/settings_section.h"
#include "views/shared/page_ids.h"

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
  void openPage(PageId page);

  std::shared_ptr<InboundSettings> inbound_;
};

}  // namespace tw::views
