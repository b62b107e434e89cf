/*
 * Carries out what an incoming link asks for, speaking to the user only through the callbacks in
 * GatewayLinkUi. An activation code is handed to the session or answered with a notice; a
 * device-login code goes to the registered route or, without one, to approveTvWithCode, which
 * checks the sign-in, asks, approves and reports in that order.
 */
#include "providers/gateway/gateway_link_handler.h"

#include "gateway/gateway_exceptions.h"
#include "l10n/app_localizations.h"
#include "providers/errors/user_facing_error.h"
#include "providers/gateway/gateway_link_route.h"
#include "providers/gateway/gateway_session.h"

namespace tw {

namespace {

std::string text(const QString& s) { return s.toStdString(); }

void showFailure(const GatewayLinkUi& ui, const std::exception_ptr& error) {
  const auto l10n = currentAppLocalizations();
  ui.showAlert(text(l10n->tip()), userFacingErrorMessage(error, *l10n));
}

}  // namespace

async::Future<void> handleGatewayLink(state::Container& container, const gateway::GatewayLink& link,
                                      GatewayLinkUi ui) {
  if (const auto* activation = std::get_if<gateway::ActivationLink>(&link)) {
    if (container.read(gatewaySessionProvider).signedIn)
      ui.showInfo(text(currentAppLocalizations()->gatewayAlreadySignedIn()));
    else
      container.notifier(gatewaySessionProvider).offerActivationCode(activation->code);
    return async::makeReadyFuture();
  }
  // std::get throws std::bad_variant_access for any other alternative, so a new kind of link has
  // to be handled before this point.
  std::string code = std::get<gateway::DeviceLoginLink>(link).code;
  // The gate's approval can offer a device to replace when the account is full.
  if (const auto* route = container.read(gatewayLinkRoutesProvider)->tvApproval())
    return (*route)(std::move(code), std::move(ui));
  return approveTvWithCode(container, std::move(code), std::move(ui));
}

// The code and callbacks are taken by value because the coroutine outlives the caller's arguments
// across its waits; the container is only referenced and must live until the future completes.
async::Future<void> approveTvWithCode(state::Container& container, std::string code,
                                      GatewayLinkUi ui) {
  if (!container.read(gatewaySessionProvider).signedIn) {
    showFailure(ui, std::make_exception_ptr(gateway::GatewaySignedOutException()));
    co_return;
  }
  const auto l10n = currentAppLocalizations();
  // Nothing leaves this device before the user confirmed the code a link brought.
  auto asking = ui.confirm(text(l10n->gatewayApproveTv()),
                           text(l10n->gatewayTvCode()) + ": " + gateway::formatCode(code));
  if (!co_await asking) co_return;
  // Collects both an exception thrown by approveTv itself and one delivered by its future, so
  // either ends in the same alert and the returned future does not fail.
  std::exception_ptr failure;
  try {
    auto approving = container.notifier(gatewaySessionProvider).approveTv(code);
    co_await approving;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    showFailure(ui, failure);
    co_return;
  }
  ui.showInfo(text(currentAppLocalizations()->gatewayTvApproved()));
}

}  // namespace tw
