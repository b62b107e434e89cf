/*
 * Shows the patch's TUN flag as a switch and runs its changes as one operation. A press never sets
 * on_ itself: setEnhancedMode writes the patch, and the select below brings the new value back, so
 * a declined consent needs no undoing.
 */
#include "views/connect/enhanced_mode_toggle_model.h"

#include "models/clash/patch_clash_config.h"
#include "providers/config/settings_providers.h"
#include "views/connect/enhanced_mode.h"

namespace tw::connect {

EnhancedModeToggleModel::EnhancedModeToggleModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  select(
      patchClashConfigProvider, [](const PatchClashConfig& p) { return p.tun.enable; },
      [this](bool on) { assign(on_, on, &EnhancedModeToggleModel::onChanged); });
}

void EnhancedModeToggleModel::toggle(bool wanted) {
  // A switch that reports the value already shown starts no operation and asks nothing.
  if (wanted == on_) return;
  state::Container* c = &container();
  auto port = dialogs();
  switching_
      .run([c, port, wanted] {
        return setEnhancedMode(*c, wanted, [port](ConnectMessage m) {
          return port->ask(ui::Question{QString::fromStdString(m.title),
                                        QString::fromStdString(m.text),
                                        QString::fromStdString(m.confirmText), false});
        });
      })
      .ignore();
}

}  // namespace tw::connect

#include "moc_enhanced_mode_toggle_model.cpp"
