/*
 * Runs one approval as a coroutine: session check, confirmation, the request with its possible
 * device replacement, then the notice. A step that does not succeed ends it, so the notice appears
 * only after an approval went through.
 */
#include "tv_approval.h"

#include "gateway/gateway_exceptions.h"
#include "gateway/login_code.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shared/gateway_screen_services.h"
#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_session.h"

namespace tw::views {

async::Future<void> approveTvWithCode(state::Container& container, std::string code,
                                      TvApprovalUi ui) {
  if (!container.read(gatewaySessionProvider).signedIn) {
    showGatewayError(std::make_exception_ptr(gateway::GatewaySignedOutException()));
    co_return;
  }
  const auto l10n = currentAppLocalizations();
  const QString text = l10n->gatewayTvCode() + QStringLiteral(": ") +
                       QString::fromStdString(gateway::formatCode(code));
  // Nothing leaves this device before the user confirmed the code.
  const QString title = l10n->gatewayApproveTv();
  auto asking = ui.confirm(title, text);
  if (!co_await asking) co_return;
  const auto services = container.read(gatewayScreenServicesProvider);
  // The code is captured by copy and not moved on, so the callback can send it again when called
  // with a device to replace.
  auto approving = runWithReplacement(
      [services, code](std::optional<std::string> replace) {
        return services->approveTv(code, std::move(replace));
      },
      ui.picker);
  if (!co_await approving) co_return;
  // Fetched again, because the language can change while the coroutine waits.
  ui.showInfo(currentAppLocalizations()->gatewayTvApproved());
}

}  // namespace tw::views
