#include "views/shared/settings_pages.h"

#include "viewkit/editor_route.h"
#include "viewkit/settings_page.h"
#include "views/shared/view_requests.h"

namespace tw::views {
namespace {

class SettingsPagesByRequest : public viewkit::SettingsPagesPort {
 public:
  void openEditor(state::Container& container, ui::EditorRoute& editor) override {
    ViewArgs args;
    args.model = &editor;
    // The editor tells its page to go and its owner what was saved: nothing waits here.
    container.read(viewRequestsProvider)->open(PageId::SettingsEditor, args).ignore();
  }
  void openAddSheet(state::Container& container, viewkit::SettingsPage& page) override {
    ViewArgs args;
    args.model = &page;
    container.read(viewRequestsProvider)->open(PageId::SettingsAddSheet, args).ignore();
  }
};

}  // namespace

std::shared_ptr<viewkit::SettingsPagesPort> settingsPagesByRequest() {
  static const auto port = std::make_shared<SettingsPagesByRequest>();
  return port;
}

}  // namespace tw::views
