// The stored form of the WebDAV password: "v1.<salt>.<scrambled>", and the scrambling table
// setting.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tw {

using DavPasswordTable = std::array<uint8_t, 16>;

// The table every build uses unless told otherwise; stored settings depend on it, so it never
// changes.
const DavPasswordTable& defaultDavPasswordTable();
// The table in force: set by setDavPasswordTable, else the 32 hex digits of the environment
// variable TARNWICK_DAV_PASSWORD_TABLE when valid, else the default.
DavPasswordTable davPasswordTable();
void setDavPasswordTable(const std::optional<DavPasswordTable>& table);

// A fresh 16-byte salt on every call, so the stored text changes on each save.
std::string encodeDavPassword(const std::string& plain);
// Plain text when the stored text is not of the "v1" form; empty when its parts do not decode.
std::string decodeDavPassword(const std::optional<std::string>& stored);

}  // namespace tw
