// showGatewayError: the one alert through which the account screens show a failed gateway call.
#pragma once

#include <QString>
#include <exception>

namespace tw {
class AppLocalizations;
}

namespace tw::views {

// The alert's text: the failure's sentence and, when the failure names the next allowed unbind,
// a second line with that local time.
QString gatewayFailureText(const std::exception_ptr& error, const AppLocalizations& l10n);

// Shows the alert in the current catalog; needs no screen, so it may run after the caller's
// screen is gone.
void showGatewayError(const std::exception_ptr& error);

// The message catalog's sentence for any failure (gateway codes, unreachable, signed out, else the
// general text).
QString gatewayErrorText(const std::exception_ptr& error, const AppLocalizations& l10n);

// True when the interface language is the service's own (Chinese), so its messages may be shown.
bool gatewaySpeaksUiLanguage();

}  // namespace tw::views
