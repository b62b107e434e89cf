#include "desktop/network_error.h"

#include <cstdlib>

#include "base/capped_inflate.h"
#include "common/dav_exception.h"
#include "desktop/download_exception.h"
#include "desktop/system_tool.h"
#include "l10n/app_localizations.h"

namespace tw::desktop {

namespace {

enum class Kind { timeout, hostLookup, connection, tls, httpStatus, cancelled, unknown };

struct Failure {
  Kind kind = Kind::unknown;
  int status = 0;
  std::optional<std::string> detail;
};

std::optional<Kind> transportKind(TransportFailure t) {
  switch (t) {
    case TransportFailure::tls:
      return Kind::tls;
    case TransportFailure::timeout:
      return Kind::timeout;
    case TransportFailure::hostLookup:
      return Kind::hostLookup;
    case TransportFailure::socket:
    case TransportFailure::protocol:
      return Kind::connection;
    case TransportFailure::none:
      break;
  }
  return std::nullopt;
}

std::optional<Failure> classifyHttp(const HttpClientException& e) {
  switch (e.kind()) {
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout:
      return Failure{Kind::timeout, 0, {}};
    case HttpErrorKind::badCertificate:
      return Failure{Kind::tls, 0, {}};
    case HttpErrorKind::cancel:
      return Failure{Kind::cancelled, 0, {}};
    case HttpErrorKind::badResponse:
      if (!e.status()) return Failure{Kind::unknown, 0, {}};
      return Failure{Kind::httpStatus, *e.status(), {}};
    case HttpErrorKind::connectionError:
    case HttpErrorKind::unknown: {
      const auto* d = dynamic_cast<const DownloadException*>(&e);
      if (d) {
        if (auto k = transportKind(d->transport())) return Failure{*k, 0, {}};
      }
      Failure f{
          e.kind() == HttpErrorKind::connectionError ? Kind::connection : Kind::unknown, 0, {}};
      std::string message = trimmed(e.what());
      if (!message.empty())
        f.detail = message;
      else if (d && !d->transportText().empty())
        f.detail = d->transportText();
      return f;
    }
  }
  return std::nullopt;
}

QString textFor(const Failure& f, const AppLocalizations& l) {
  switch (f.kind) {
    case Kind::timeout:
      return l.networkTimeoutError();
    case Kind::hostLookup:
      return l.networkHostLookupError();
    case Kind::connection:
      return l.networkConnectionError();
    case Kind::tls:
      return l.networkTlsError();
    case Kind::cancelled:
      return l.networkCancelledError();
    case Kind::unknown:
      if (f.detail && !f.detail->empty())
        return l.networkRequestFailed(QString::fromStdString(*f.detail));
      return l.unknownNetworkError();
    case Kind::httpStatus:
      break;
  }
  const int s = f.status;
  if (s == 401 || s == 403 || s == 407) return l.networkAccessDeniedError(s);
  if (s == 404 || s == 410) return l.networkNotFoundError(s);
  if (s == 429) return l.networkRateLimitedError();
  if (s >= 500 && s <= 599) return l.networkServerError(s);
  return l.networkBadResponseError(s);
}

}  // namespace

std::optional<QString> networkErrorMessage(const std::exception_ptr& error,
                                           const AppLocalizations& l10n) {
  if (!error) return std::nullopt;
  std::optional<Failure> f;
  try {
    std::rethrow_exception(error);
  } catch (const DownloadTooLargeException& e) {
    return l10n.downloadTooLarge(static_cast<qint64>(e.limit() >> 20));
  } catch (const DownloadSchemeException& e) {
    return l10n.downloadSchemeRefused(QString::fromStdString(e.scheme()));
  } catch (const HttpClientException& e) {
    f = classifyHttp(e);
  } catch (const DAVException& e) {
    f = Failure{Kind::httpStatus, e.status(), {}};
  } catch (...) {
    return std::nullopt;
  }
  if (!f) return std::nullopt;
  return textFor(*f, l10n);
}

std::optional<QString> networkErrorMessageForCore(const CoreFailure& failure,
                                                  const AppLocalizations& l10n) {
  std::optional<std::string> reason;
  std::optional<int> status;
  if (failure.detail && failure.detail->is_object()) {
    auto r = failure.detail->find("reason");
    if (r != failure.detail->end() && r->is_string()) reason = r->get<std::string>();
    auto s = failure.detail->find("statusCode");
    if (s != failure.detail->end() && s->is_number_integer()) status = s->get<int>();
  }
  if (!status) {
    std::string first = failure.message.substr(0, failure.message.find(' '));
    char* end = nullptr;
    long v = first.empty() ? 0 : std::strtol(first.c_str(), &end, 10);
    if (!first.empty() && end && *end == '\0') status = static_cast<int>(v);
  }
  if (failure.code == "request_bad_response" && status)
    return textFor(Failure{Kind::httpStatus, *status, {}}, l10n);
  if (failure.code != "request_bad_response" && failure.code != "request_error")
    return std::nullopt;
  Kind k = Kind::unknown;
  if (reason == "timeout")
    k = Kind::timeout;
  else if (reason == "dns")
    k = Kind::hostLookup;
  else if (reason == "tls")
    k = Kind::tls;
  else if (reason == "connection")
    k = Kind::connection;
  return textFor(Failure{k, 0, failure.message}, l10n);
}

}  // namespace tw::desktop
