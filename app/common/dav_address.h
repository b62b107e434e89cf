// WebDAV addresses and backup file names as the account form and the client accept them: https,
// plain http only to this machine or after the user's explicit go-ahead, no other scheme; a file
// name is one path segment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw {

enum class DavAddressKind {
  invalid,        // not an http, https or ftp address with a host
  refusedScheme,  // a web address whose scheme WebDAV never uses here (ftp)
  plainHttp,      // http to another machine: refused, as no sign-in there keeps a password safe
  loopbackHttp,   // http to 127.0.0.0/8, ::1 or localhost
  https,
};

DavAddressKind classifyDavAddress(std::string_view uri);
bool isLoopbackHost(std::string_view host);

inline constexpr char kDefaultDavFileName[] = "backup.zip";

enum class DavFileNameIssue { separator, dotSegment, control };
// Why a name is not one path segment: "/" or "\", "." or any "..", a control character.
std::optional<DavFileNameIssue> davFileNameIssue(std::string_view name);
// The name the server sees: an empty one is "backup.zip".
std::string effectiveDavFileName(const std::string& name);

}  // namespace tw
