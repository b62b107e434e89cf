/*
 * Mirrors tun.enable of the global patch into a QML property, through a selection that the
 * constructor sets up once.
 */
#include "views/shared/enhanced_mode_state.h"

#include "providers/config/settings_providers.h"

namespace tw::widgets {

EnhancedModeState::EnhancedModeState(QObject* parent) : ViewModel(nullptr, parent) {
  select(
      patchClashConfigProvider, [](const PatchClashConfig& patch) { return patch.tun.enable; },
      [this](bool on) { assign(enabled_, on, &EnhancedModeState::enabledChanged); });
}

}  // namespace tw::widgets

#include "moc_enhanced_mode_state.cpp"
