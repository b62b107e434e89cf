// networkErrorMessage: one clear, localised sentence per kind of network failure, or none when not
// one.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include <QString>
#include <nlohmann/json.hpp>

namespace tw {
class AppLocalizations;
}

namespace tw::desktop {

// The fields of a failed core call (CoreMethodException lives above this library, so its
// holder passes them in).
struct CoreFailure {
  std::string code;
  std::string message;
  std::optional<nlohmann::ordered_json> detail;
};

// Downloads (HttpClientException, with the transport failure of a DownloadException) and
// WebDAV failures (DAVException); none for anything else.
std::optional<QString> networkErrorMessage(const std::exception_ptr& error,
                                           const AppLocalizations& l10n);
std::optional<QString> networkErrorMessageForCore(const CoreFailure& failure,
                                                  const AppLocalizations& l10n);

}  // namespace tw::desktop
