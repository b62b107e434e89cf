/*
 * Turns a failed gateway call into localized text and shows it as an alert. showGatewayError takes
 * the current catalog, lets gatewayFailureText build the sentence with an optional cooldown line,
 * and hands it to the global messenger.
 */
#include "gateway_failure_alert.h"

#include "base/display_format.h"
#include "base/text_ext.h"
#include "gateway/gateway_exceptions.h"
#include "l10n/app_localizations.h"
#include "base/common_print.h"
#include "providers/errors/user_facing_error.h"
#include "providers/global_state.h"

namespace tw::views {

QString gatewayErrorText(const std::exception_ptr& error, const AppLocalizations& l10n) {
  return QString::fromStdString(userFacingErrorMessage(error, l10n));
}

bool gatewaySpeaksUiLanguage() {
  // Compares the prefix only, so regional names such as "zh_CN" match too.
  return l10n::AppLocalizationsBase::localeName().starts_with("zh");
}

QString gatewayFailureText(const std::exception_ptr& error, const AppLocalizations& l10n) {
  QString text = gatewayErrorText(error, l10n);
  try {
    // Rethrowing is how the stored exception's type is read; a null pointer must not be rethrown,
    // so it keeps the plain sentence.
    if (error) std::rethrow_exception(error);
  } catch (const gateway::GatewayApiException& e) {
    if (const auto until = e.nextUnbindAt())
      text += QLatin1Char('\n') +
              l10n.gatewayUnbindCooldownUntil(QString::fromStdString(ltr(showFull(*until))));
  } catch (...) {
  }
  return text;
}

void showGatewayError(const std::exception_ptr& error) {
  const auto l10n = currentAppLocalizations();
  const QString text = gatewayFailureText(error, *l10n);
  UserMessenger* messenger = globalState().messenger;
  // Without a messenger the text goes to the error log, so the failure still leaves a trace.
  if (!messenger) {
    commonPrint().log("gateway failure with no messenger to show it: " + text.toStdString(),
                      LogLevel::error);
    return;
  }
  messenger->showAlert(l10n->tip().toStdString(), text.toStdString());
}

}  // namespace tw::views
