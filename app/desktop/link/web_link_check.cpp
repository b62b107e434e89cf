#include "desktop/link/web_link_check.h"

#include "base/common_print.h"

namespace tw {

std::optional<QUrl> openableWebLink(const std::string& text) {
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty() ||
      !url.userInfo().isEmpty())
    return std::nullopt;
  return url;
}

std::string loggableLink(const std::string& text) {
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  if (!url.isValid()) return "(not a link)";
  return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
      .toString()
      .toStdString();
}

bool launchWebLink(const std::string& text, const std::function<bool(const QUrl&)>& open) {
  const auto url = openableWebLink(text);
  if (!url) {
    commonPrint().log("refused to open a link that is not an https address: " + loggableLink(text),
                      LogLevel::warning);
    return false;
  }
  commonPrint().log("opening " + loggableLink(text) + " outside the client", LogLevel::info);
  return open(*url);
}

}  // namespace tw
