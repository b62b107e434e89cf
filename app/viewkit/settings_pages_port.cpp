/*
 * Keeps one port factory in a process-wide slot; the provider calls it when it builds its value,
 * and with the slot empty falls back to a port that only logs a warning.
 */
#include "viewkit/settings_pages_port.h"

#include <string>
#include <utility>

#include "base/common_print.h"

namespace tw::viewkit {
namespace {

// With no port installed: the page does not open, and the log says so.
class NoSettingsPages : public SettingsPagesPort {
 public:
  void openEditor(state::Container&, ui::EditorRoute&) override { missing("The list editor"); }
  void openAddSheet(state::Container&, SettingsPage&) override { missing("The add sheet"); }

 private:
  static void missing(const std::string& what) {
    commonPrint().log(what + " is not available in this build", LogLevel::warning);
  }
};

// A function-local static is built on first use, so the slot is ready even if another file's
// static initialiser installs into it.
std::function<std::shared_ptr<SettingsPagesPort>(state::Ref&)>& installed() {
  static std::function<std::shared_ptr<SettingsPagesPort>(state::Ref&)> make;
  return make;
}

}  // namespace

void installSettingsPagesPort(std::function<std::shared_ptr<SettingsPagesPort>(state::Ref&)> make) {
  installed() = std::move(make);
}

const state::Provider<std::shared_ptr<SettingsPagesPort>> settingsPagesPortProvider(
    "settingsPagesPortProvider", state::Lifetime::keepAlive,
    [](state::Ref& ref) -> std::shared_ptr<SettingsPagesPort> {
      // An empty std::function tests false, so installing an empty one brings back the logging
      // fallback.
      if (installed()) return installed()(ref);
      return std::make_shared<NoSettingsPages>();
    });

}  // namespace tw::viewkit
