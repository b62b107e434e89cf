#include <gtest/gtest.h>

#include "common/dav_exception.h"
#include "desktop/download_exception.h"
#include "desktop/network_error.h"
#include "l10n/app_localizations.h"

using namespace tw;
using namespace tw::desktop;

namespace {
std::shared_ptr<const AppLocalizations> english() {
  return AppLocalizations::load(l10n::Locale{"en", {}, {}});
}
template <class E>
std::string text(E e) {
  auto t = networkErrorMessage(std::make_exception_ptr(std::move(e)), *english());
  return t ? t->toStdString() : "<none>";
}
std::string core(std::string code, std::string message,
                 std::optional<nlohmann::ordered_json> detail = {}) {
  auto t = networkErrorMessageForCore(CoreFailure{code, message, detail}, *english());
  return t ? t->toStdString() : "<none>";
}
}  // namespace

TEST(NetworkError, DownloadFailures) {
  auto l = english();
  EXPECT_EQ(text(DownloadException(HttpErrorKind::receiveTimeout, "t")),
            l->networkTimeoutError().toStdString());
  EXPECT_EQ(text(DownloadException(HttpErrorKind::connectionError, "x", {},
                                   TransportFailure::hostLookup)),
            l->networkHostLookupError().toStdString());
  EXPECT_EQ(text(HttpClientException(HttpErrorKind::connectionError, "refused")),
            l->networkConnectionError().toStdString());
  EXPECT_EQ(text(HttpClientException(HttpErrorKind::unknown, "  ")),
            l->unknownNetworkError().toStdString());
  EXPECT_EQ(text(HttpClientException(HttpErrorKind::unknown, "odd")),
            l->networkRequestFailed("odd").toStdString());
  EXPECT_EQ(text(HttpClientException(HttpErrorKind::badResponse, "x", 418)),
            l->networkBadResponseError(418).toStdString());
  EXPECT_EQ(text(HttpClientException(HttpErrorKind::badResponse, "x", 407)),
            l->networkAccessDeniedError(407).toStdString());
  EXPECT_EQ(text(HttpClientException(HttpErrorKind::badResponse, "x")),
            l->unknownNetworkError().toStdString());
  EXPECT_EQ(text(DAVException("GET", "/", 410, "")), l->networkNotFoundError(410).toStdString());
  EXPECT_EQ(text(std::runtime_error("x")), "<none>");
}

TEST(NetworkError, CoreFailures) {
  auto l = english();
  EXPECT_EQ(core("request_bad_response", "503 Service Unavailable"),
            l->networkServerError(503).toStdString());
  EXPECT_EQ(core("request_bad_response", "x", nlohmann::ordered_json{{"statusCode", 429}}),
            l->networkRateLimitedError().toStdString());
  EXPECT_EQ(core("request_error", "lookup failed", nlohmann::ordered_json{{"reason", "dns"}}),
            l->networkHostLookupError().toStdString());
  EXPECT_EQ(core("request_error", "boom", nlohmann::ordered_json{{"reason", "eof"}}),
            l->networkRequestFailed("boom").toStdString());
  EXPECT_EQ(core("other", "503 x"), "<none>");
}
