// webUri / isUrl: recognising web addresses (http, https, ftp with a host).
#pragma once

#include <QUrl>

#include <optional>
#include <string_view>

namespace tw {

// The text as a web address when its scheme is http, https or ftp and its host is not empty.
// A text that does not parse is parsed again with every "@" of its user information (between
// "://" and the last "@" before the first "/", "?" or "#") escaped as "%40".
std::optional<QUrl> webUri(std::string_view text);
inline bool isUrl(std::string_view text) { return webUri(text).has_value(); }

}  // namespace tw
