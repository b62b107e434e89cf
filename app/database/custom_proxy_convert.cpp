/*
 * Copies custom proxies between the database row and the application record, turning empty-option
 * names into ProxyField values and back.
 */
#include "database/custom_proxy_convert.h"

namespace tw::db {

CustomProxy toCustomProxy(const RawCustomProxy& row) {
  CustomProxy p;
  p.id = row.id;
  p.definition = row.definition;
  p.order = row.order;
  if (row.emptyOptions) {
    for (const auto& name : *row.emptyOptions)
      if (auto field = Enum<ProxyField>::fromName(name)) p.emptyOptions.insert(*field);
  }
  return p;
}

RawCustomProxy toRow(const CustomProxy& proxy, std::optional<std::string> order) {
  RawCustomProxy row;
  row.id = proxy.id;
  row.definition = proxy.definition;
  row.order = order ? order : proxy.order;
  // Assigned even when empty, so a row read without options is written back with an empty list.
  StringSet names;
  for (ProxyField f : proxy.emptyOptions) names.push_back(proxyFieldName(f));
  row.emptyOptions = std::move(names);
  return row;
}

}  // namespace tw::db
