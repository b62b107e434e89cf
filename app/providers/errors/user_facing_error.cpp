#include "providers/errors/user_facing_error.h"

#include <cstdint>
#include <string_view>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/message_exception.h"
#include "desktop/network_error.h"
#include "core/core_controller.h"
#include "core/core_method_exception.h"
#include "core/desktop/core_lifecycle_model.h"
#include "gateway/gateway_error_text.h"
#include "gateway/gateway_exceptions.h"
#include "l10n/app_localizations.h"
#include "platform/sql/sql_error.h"

namespace tw {

namespace {

// The catalog's gateway texts by key, for the gateway's own table.
class CatalogGatewayMessages final : public gateway::GatewayMessages {
 public:
  explicit CatalogGatewayMessages(const AppLocalizations& l10n) : l10n_(l10n) {}
  std::string text(std::string_view key) const override {
    return l10n_.lookup(key).value_or(QString()).toStdString();
  }
  std::string localeName() const override { return l10n::AppLocalizationsBase::localeName(); }
  // Reached only for failures that are no gateway failures: the table below, without its
  // gateway row.
  std::string userFacingErrorMessage(const std::exception_ptr& error) const override;

 private:
  const AppLocalizations& l10n_;
};

// A failure with no catalog text of its own: its raw text (a Go error from the core, a D-Bus
// reply, a library's exception) goes to the log, the user reads the generic sentence.
std::string generic(const std::exception_ptr& error, const AppLocalizations& l10n) {
  commonPrint().log("shown as the generic error: " + compactError(error), LogLevel::warning);
  return l10n.unexpectedError().toStdString();
}

std::string coreText(const core::CoreMethodException& e, const std::exception_ptr& error,
                     const AppLocalizations& l10n) {
  if (e.code() == "rule_set_empty") return l10n.ruleSetEmptyTip().toStdString();
  if (e.code() == "rule_set_mixed") return l10n.ruleSetMixedTip().toStdString();
  if (e.code() == "rule_set_invalid") return l10n.ruleSetInvalidTip().toStdString();
  // Another program holds the mixed port: the core names the port, every road to connect (the
  // panel, the tray, the hot key) says which and where to change it.
  if (e.code() == "listen_failed" && e.detail() && e.detail()->is_object()) {
    const auto port = e.detail()->find("port");
    if (port != e.detail()->end() && port->is_number_integer())
      return l10n.homeMixedPortTaken(port->get<std::int64_t>()).toStdString();
  }
  const desktop::CoreFailure failure{e.code(), e.message(), e.detail()};
  if (auto network = desktop::networkErrorMessageForCore(failure, l10n))
    return network->toStdString();
  return generic(error, l10n);
}

// A core that could not start: which step failed and what to do; the cause goes to the log.
std::string coreStartText(const core::DesktopCoreFailure& e, const std::exception_ptr& error,
                          const AppLocalizations& l10n) {
  if (e.code != core::lifecycle_code::kStartFailed) return generic(error, l10n);
  commonPrint().log("the core did not start: " + e.causeText().value_or(e.code), LogLevel::warning);
  switch (e.startStep) {
    case core::DesktopCoreStartStep::socket:
      return l10n.coreStartSocketFailed().toStdString();
    case core::DesktopCoreStartStep::launch:
      return l10n.coreStartLaunchFailed().toStdString();
    case core::DesktopCoreStartStep::answer:
      return l10n.coreStartAnswerFailed().toStdString();
    case core::DesktopCoreStartStep::none:
      break;
  }
  return l10n.coreStartFailed().toStdString();
}

// Everything but the gateway's failures, which go through the gateway's own table first.
std::string generalText(const std::exception_ptr& error, const AppLocalizations& l10n) {
  if (auto network = desktop::networkErrorMessage(error, l10n)) return network->toStdString();
  try {
    std::rethrow_exception(error);
  } catch (const core::AgeSecretKeyRequiredException&) {
    return l10n.ageSecretKeyRequiredTip().toStdString();
  } catch (const core::CoreMethodException& e) {
    return coreText(e, error, l10n);
  } catch (const core::DesktopCoreFailure& e) {
    return coreStartText(e, error, l10n);
  } catch (const sql::SqlError&) {
    return l10n.databaseWriteFailedTip().toStdString();
  } catch (const MessageException& e) {
    // Built from the catalog by whoever threw it.
    return e.message();
  } catch (...) {
    return generic(error, l10n);
  }
}

std::string CatalogGatewayMessages::userFacingErrorMessage(const std::exception_ptr& error) const {
  return generalText(error, l10n_);
}

bool isGatewayFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const gateway::GatewayException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string userFacingErrorMessage(const std::exception_ptr& error, const AppLocalizations& l10n) {
  if (!error) return l10n.unexpectedError().toStdString();
  if (isGatewayFailure(error))
    return gateway::gatewayErrorText(CatalogGatewayMessages(l10n), error);
  return generalText(error, l10n);
}

}  // namespace tw
