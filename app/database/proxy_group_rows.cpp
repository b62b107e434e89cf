/*
 * Converts a group between its table row and its record. Fields with a column of their own are
 * stored there, and the remaining options travel as one JSON object in `definition`. On reading,
 * the columns win over anything the definition says.
 */
#include "database/proxy_group_rows.h"

#include <algorithm>
#include <stdexcept>

#include "base/decode_salvaging.h"
#include "database/converters.h"
#include "database/db_log.h"
#include "record/record.h"

namespace tw::db {

namespace {

// Keys that live in their own columns and never in `definition`.
const std::vector<std::string> kColumnKeys{"profileId", "id",  "name", "type",
                                           "proxies",   "use", "order"};

Json optionalList(const std::optional<std::vector<std::string>>& list) {
  return list ? Json(*list) : Json(nullptr);
}

}  // namespace

// This order is shared by proxyGroupValues and by ProxyGroupsDao::readRow, which reads by
// position, and ProxyGroupsDao::rewrite counts on `id` being first. Change them together.
const std::vector<std::string>& proxyGroupColumns() {
  static const std::vector<std::string> cols{"id",      "profile_id", "name",       "type",
                                             "proxies", "use",        "definition", "order"};
  return cols;
}

ProxyGroup toProxyGroup(const RawProxyGroup& row) {
  Json options = decodeOrRestore(
      "proxy group options",
      [&] {
        Json j = Json::parse(row.definition);
        if (!j.is_object()) throw std::invalid_argument("not a JSON object");
        return j;
      },
      [] { return Json::object(); });
  // Leaves just the real options open to salvage; a stray "name" in the definition is dropped in
  // favour of the column.
  for (const auto& k : kColumnKeys) options.erase(k);
  // The column values are set again on every attempt, so the salvage never drops them.
  auto withColumns = [&](const Json& j) {
    Json full = j;
    full["profileId"] = row.profileId;
    full["id"] = row.id;
    full["name"] = row.name;
    full["type"] = row.type;
    full["proxies"] = optionalList(row.proxies);
    full["use"] = optionalList(row.use);
    full["order"] = row.order ? Json(*row.order) : Json(nullptr);
    return fromJson<ProxyGroup>(full);
  };
  return decodeSalvaging<ProxyGroup>("proxy group options", options, withColumns);
}

RawProxyGroup toRawProxyGroup(const ProxyGroup& g, std::optional<std::int64_t> profileId,
                              std::optional<std::string> order) {
  RawProxyGroup r;
  r.id = g.id;
  if (g.profileId) {
    r.profileId = *g.profileId;
  } else if (profileId) {
    r.profileId = *profileId;
  } else {
    throw std::invalid_argument("proxy group " + g.name + " has no profile id");
  }
  r.name = g.name;
  r.type = std::string(Enum<GroupType>::wire(g.type));
  r.proxies = g.proxies;
  r.use = g.use;
  Json def = Json::object();
  // Kept in a variable because items() refers to the object for the whole loop.
  const Json full = toJson(g);
  for (const auto& [key, value] : full.items()) {
    // Unset options are left out, so the text holds only what the group sets.
    if (value.is_null()) continue;
    if (std::find(kColumnKeys.begin(), kColumnKeys.end(), key) != kColumnKeys.end()) continue;
    def[key] = value;
  }
  r.definition = def.dump();
  // Here the argument wins over the group's own value, the reverse of the profile id: argument "b"
  // with group key "a" stores "b".
  r.order = order ? order : g.order;
  return r;
}

std::vector<sql::Value> proxyGroupValues(const RawProxyGroup& r) {
  // An absent list and an empty one stay distinct: the first becomes an empty Value, the second
  // the converter's text.
  auto list = [](const std::optional<std::vector<std::string>>& l) -> sql::Value {
    if (!l) return sql::Value();
    return sql::Value(StringListConverter::toSql(*l));
  };
  return {sql::Value(static_cast<long long>(r.id)),
          sql::Value(static_cast<long long>(r.profileId)),
          sql::Value(r.name),
          sql::Value(r.type),
          list(r.proxies),
          list(r.use),
          sql::Value(r.definition),
          sql::Value(r.order)};
}

}  // namespace tw::db
