// The settings kit's pages opened by id: a list or a map row's editor (PageId::SettingsEditor,
// the editor as the request's model) and a page's add sheet (PageId::SettingsAddSheet, the page
// as its model), shown by the shell's SettingsPagesHost. The views install it for the kit once.
#pragma once

#include <memory>

#include "viewkit/settings_pages_port.h"

namespace tw::views {

std::shared_ptr<viewkit::SettingsPagesPort> settingsPagesByRequest();

}  // namespace tw::views
