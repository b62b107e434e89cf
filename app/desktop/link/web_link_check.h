// The one check every link opened outside the client passes: only an https address with a host
// goes to the browser, never a file, share, script or another application's scheme.
#pragma once

#include <QUrl>
#include <functional>
#include <optional>
#include <string>

namespace tw {

// The link when it may be opened: https with a host, read strictly; none otherwise.
std::optional<QUrl> openableWebLink(const std::string& text);

// Scheme, host and path only: a query or fragment may carry a session or a token.
std::string loggableLink(const std::string& text);

// Opens the link with `open` when it passes the check and logs it without its query; a refused
// link is logged and answers false.
bool launchWebLink(const std::string& text, const std::function<bool(const QUrl&)>& open);

}  // namespace tw
