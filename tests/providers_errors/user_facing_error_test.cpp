// Every kind of typed failure a user can meet, and the catalog text it reads as.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "base/http_client_exception.h"
#include "base/message_exception.h"
#include "common/dav_exception.h"
#include "desktop/download_exception.h"
#include "core/core_controller.h"
#include "core/core_method_exception.h"
#include "core/desktop/core_lifecycle_model.h"
#include "gateway/gateway_exceptions.h"
#include "l10n/app_localizations.h"
#include "platform/sql/sql_error.h"
#include "providers/errors/user_facing_error.h"

namespace tw {
namespace {

// The error is a function, so its exception is made when the case runs. The expected text is a
// function of the catalog, so the table names catalog entries and a change of wording needs no
// edit here.
struct Case {
  const char* name;
  std::function<std::exception_ptr()> error;
  std::function<QString(const AppLocalizations&)> expected;
};

// E is deduced as the concrete exception type, and std::make_exception_ptr stores a copy of
// exactly that type. Passing the errors through a common base instead would slice them, and the
// code under test could no longer tell them apart.
template <class E>
std::function<std::exception_ptr()> make(E e) {
  return [e] { return std::make_exception_ptr(e); };
}

// Builds the same start failure for each step, so that startStep alone decides which text the user
// reads. The cause holds a technical message with a file path; since the test compares whole
// texts, any part of that cause in the result would fail it.
core::DesktopCoreFailure startFailure(core::DesktopCoreStartStep step) {
  core::DesktopCoreFailure f(core::lifecycle_code::kStartFailed, core::DesktopCorePhase::starting,
                             1);
  f.withCause(std::make_exception_ptr(std::runtime_error(
      "Unable to bind the IPC socket at /home/u/.local/share/x: File name too long")));
  f.startStep = step;
  return f;
}

TEST(UserFacingErrorMessage, EachFailureReadsAsItsCatalogText) {
  // The same catalog object serves the function under test and the expected texts, so both sides
  // are in one language.
  const auto l10n = l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
  // What the rows pin down: a core failure is chosen by its code, not its message. A taken port is
  // named only if listen_failed carries it as data: {"port", 7891} gives the text for 7891, while
  // the port 7890 inside the start_listener message is ignored. Download and WebDAV failures share
  // the network texts, with the status passed in, as 404 or 401. A MessageException is shown word
  // for word, whereas other std::exception texts give way to the general message. The last two
  // rows are a thrown int and a null pointer.
  const Case cases[] = {
      {"connection", make(HttpClientException(HttpErrorKind::connectionError, "refused")),
       [](const AppLocalizations& l) { return l.networkConnectionError(); }},
      {"timeout", make(HttpClientException(HttpErrorKind::receiveTimeout, "slow")),
       [](const AppLocalizations& l) { return l.networkTimeoutError(); }},
      {"download 404", make(desktop::DownloadException(HttpErrorKind::badResponse, "gone", 404)),
       [](const AppLocalizations& l) { return l.networkNotFoundError(404); }},
      {"webdav 401", make(DAVException("PUT", "/backup.zip", 401, "")),
       [](const AppLocalizations& l) { return l.networkAccessDeniedError(401); }},
      {"age key", make(core::AgeSecretKeyRequiredException()),
       [](const AppLocalizations& l) { return l.ageSecretKeyRequiredTip(); }},
      {"rule set empty", make(core::CoreMethodException("rule_set_empty", "x")),
       [](const AppLocalizations& l) { return l.ruleSetEmptyTip(); }},
      {"rule set mixed", make(core::CoreMethodException("rule_set_mixed", "x")),
       [](const AppLocalizations& l) { return l.ruleSetMixedTip(); }},
      {"rule set invalid", make(core::CoreMethodException("rule_set_invalid", "x")),
       [](const AppLocalizations& l) { return l.ruleSetInvalidTip(); }},
      {"core's Go listen error",
       make(core::CoreMethodException("start_listener",
                                      "listen tcp 127.0.0.1:7890: bind: address already in use")),
       [](const AppLocalizations& l) { return l.unexpectedError(); }},
      {"mixed port held by another program",
       make(core::CoreMethodException("listen_failed",
                                      "cannot listen on the mixed port 7891: address in use",
                                      Json{{"port", 7891}})),
       [](const AppLocalizations& l) { return l.homeMixedPortTaken(7891); }},
      {"listen failure without its port",
       make(core::CoreMethodException("listen_failed", "cannot listen: address in use")),
       [](const AppLocalizations& l) { return l.unexpectedError(); }},
      {"other core failure", make(core::CoreMethodException("bad_config", "proxy 'a' unknown")),
       [](const AppLocalizations& l) { return l.unexpectedError(); }},
      {"core start: the socket", make(startFailure(core::DesktopCoreStartStep::socket)),
       [](const AppLocalizations& l) { return l.coreStartSocketFailed(); }},
      {"core start: the program", make(startFailure(core::DesktopCoreStartStep::launch)),
       [](const AppLocalizations& l) { return l.coreStartLaunchFailed(); }},
      {"core start: no answer", make(startFailure(core::DesktopCoreStartStep::answer)),
       [](const AppLocalizations& l) { return l.coreStartAnswerFailed(); }},
      {"core start: no step known", make(startFailure(core::DesktopCoreStartStep::none)),
       [](const AppLocalizations& l) { return l.coreStartFailed(); }},
      {"core lifecycle, not a start",
       make(core::DesktopCoreFailure(core::lifecycle_code::kStopFailed,
                                     core::DesktopCorePhase::stopping, 1)),
       [](const AppLocalizations& l) { return l.unexpectedError(); }},
      {"gateway code",
       make(gateway::GatewayApiException(401, gateway::GatewayErrorCode::authFailed, "AUTH_FAILED",
                                         "nope", Json::object(), std::nullopt)),
       [](const AppLocalizations& l) { return l.gatewayErrorAuthFailed(); }},
      {"gateway signed out", make(gateway::GatewaySignedOutException()),
       [](const AppLocalizations& l) { return l.gatewaySignedOut(); }},
      {"gateway unreachable", make(gateway::GatewayUnreachableException({})),
       [](const AppLocalizations& l) { return l.gatewayErrorUnreachable(); }},
      {"database write", make(sql::SqlError(10, 10, "disk I/O error")),
       [](const AppLocalizations& l) { return l.databaseWriteFailedTip(); }},
      {"a text made for the user", make(MessageException("Enter the code from the e-mail.")),
       [](const AppLocalizations&) { return QStringLiteral("Enter the code from the e-mail."); }},
      {"D-Bus error",
       make(std::runtime_error("org.freedesktop.DBus.Error.ServiceUnknown: The name "
                               "org.freedesktop.secrets was not provided by any .service files")),
       [](const AppLocalizations& l) { return l.unexpectedError(); }},
      {"std::exception", make(std::out_of_range("vector::_M_range_check: __n (which is 3) >= 3")),
       [](const AppLocalizations& l) { return l.unexpectedError(); }},
      {"a neighbour not built", make(std::logic_error("The shop is not available in this build")),
       [](const AppLocalizations& l) { return l.unexpectedError(); }},
      {"not a std::exception", [] { return std::make_exception_ptr(42); },
       [](const AppLocalizations& l) { return l.unexpectedError(); }},
      {"no failure at all", [] { return std::exception_ptr(); },
       [](const AppLocalizations& l) { return l.unexpectedError(); }},
  };
  // The checks do not stop the loop, so one run reports each wrong row, with its name.
  for (const Case& c : cases) {
    // The last row passes a null exception_ptr. Rethrowing a null pointer is undefined behaviour,
    // so the function has to deal with it before it looks at the type.
    const std::string text = userFacingErrorMessage(c.error(), *l10n);
    // The function returns UTF-8 in a std::string and the catalog a QString; fromStdString decodes
    // UTF-8, so letters outside ASCII compare correctly.
    EXPECT_EQ(QString::fromStdString(text), c.expected(*l10n)) << c.name;
    // No class name ever reaches a user.
    EXPECT_EQ(text.find("Exception"), std::string::npos) << c.name << ": " << text;
    // A catalog entry that came back empty would match its own expected text and contain no class
    // name, so it would pass both checks above.
    EXPECT_FALSE(text.empty()) << c.name;
  }
}

}  // namespace
}  // namespace tw
