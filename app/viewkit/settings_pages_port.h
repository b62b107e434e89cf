// SettingsPagesPort: where a settings page opens what its rows lead to (a list or a map row's
// editor page, the add sheet of its keys). The kit knows no page ids: the views install the port
// that opens them by id (views/shared/settings_pages.h), and a test may put its own in the
// container. With neither, each opening fails loudly.
#pragma once

#include <functional>
#include <memory>

#include "platform/state/container.h"
#include "platform/state/provider.h"

namespace tw::ui {
class EditorRoute;
}

namespace tw::viewkit {

class SettingsPage;

class SettingsPagesPort {
 public:
  virtual ~SettingsPagesPort() = default;
  // The editor's page; the editor decides how it ends (its owner hears saved or cancelled).
  // `container` is the page's.
  virtual void openEditor(state::Container& container, ui::EditorRoute& editor) = 0;
  // The sheet of the page's keys to add (SettingsPage::addSheet), whose picks go to add().
  virtual void openAddSheet(state::Container& container, SettingsPage& page) = 0;
};

// The installed port unless a test overrides it.
extern const state::Provider<std::shared_ptr<SettingsPagesPort>> settingsPagesPortProvider;

// Called once by the views, before any page opens; the port lives as long as the program.
void installSettingsPagesPort(std::function<std::shared_ptr<SettingsPagesPort>(state::Ref&)> make);

}  // namespace tw::viewkit
