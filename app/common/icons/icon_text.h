// What an icon text is: empty, an embedded data URI, a remote http(s) address, or anything else,
// which is drawn as the fallback so that a shared icon set can never make the client read a
// local file or another scheme.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>

namespace tw {

enum class IconTextKind { empty, embedded, remote, refused };

// Tested in this order: empty; "base64," anywhere (and a "data:" start) is embedded; an http
// or https URL with a host is remote; everything else is refused.
IconTextKind iconTextKind(std::string_view text);

// The payload of an embedded icon; none when the text is not embedded or does not decode.
std::optional<QByteArray> decodeEmbeddedIcon(std::string_view text);

// The name of a remote icon's cache file: a hash of the whole URL, so no part of the address
// reaches a path.
std::string iconCacheFileName(std::string_view url);

}  // namespace tw
