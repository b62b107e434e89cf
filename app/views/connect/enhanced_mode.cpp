/*
 * Writes the TUN flag into the global patch, after a consent question where one is due.
 */
#include "views/connect/enhanced_mode.h"

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw::connect {

async::Future<void> setEnhancedMode(state::Container& container, bool on, AskMessage ask) {
  // Switching off never asks, nor does safe mode or an authorization state other than none.
  if (on && !container.read(safeModeProvider) &&
      container.read(authorizedTunEnableProvider) == TunAuthorizationState::none) {
    const auto texts = currentAppLocalizations();
    auto asked = ask(ConnectMessage{
        texts->enhancedAuthTitle().toStdString(), texts->enhancedAuthBody().toStdString(),
        texts->enhancedAuthConfirm().toStdString(), texts->enhancedAuthLater().toStdString()});
    const bool confirmed = co_await asked;
    // Declining returns before either write, so the fallback flag and the patch both stay as they
    // were.
    if (!confirmed) co_return;
  }
  if (on) container.notifier(tunFallbackProvider).setValue(false);
  container.notifier(patchClashConfigProvider).update([on](PatchClashConfig patch) {
    patch.tun.enable = on;
    return patch;
  });
}

}  // namespace tw::connect
