/*
 * Turns the gateway's exit-IP answer into an ExitIp record and gives the records short text forms.
 * fromJson reads the fields by key and passes "ip_type" through parseExitIpType; exitIpTypeName
 * maps the result back to the same words for toString.
 */
#include "gateway/exit_ip.h"

#include <QString>
#include <QUrl>

namespace tw::gateway {

// Compares whole JSON values, so a number or "Native" with a capital becomes unknown instead of an
// error.
ExitIpType parseExitIpType(const Json& v) {
  if (v == Json("residential")) return ExitIpType::residential;
  if (v == Json("native")) return ExitIpType::native;
  if (v == Json("datacenter")) return ExitIpType::datacenter;
  return ExitIpType::unknown;
}

std::string exitIpTypeName(ExitIpType t) {
  switch (t) {
    case ExitIpType::residential:
      return "residential";
    case ExitIpType::native:
      return "native";
    case ExitIpType::datacenter:
      return "datacenter";
    case ExitIpType::unknown:
      return "unknown";
  }
  // Reached only by a value outside the enum, for instance one made by a cast.
  return "unknown";
}

ExitIp ExitIp::fromJson(const Json& o) {
  ExitIp e;
  e.ip = read::string(o, "ip");
  e.ipVersion = read::integer(o, "ip_version");
  // Upper case makes "de" and "DE" the same country for operator==, which compares the strings
  // exactly.
  e.country = QString::fromStdString(read::string(o, "country")).toUpper().toStdString();
  e.authenticated = read::boolean(o, "authenticated");
  e.checkedAt = read::time(o, "checked_at");
  e.countryName = read::string(o, "country_name");
  e.region = read::string(o, "region");
  e.geoSource = read::string(o, "geo_source");
  e.asn = read::optionalInt(o, "asn");
  e.org = read::string(o, "org");
  e.ipType = parseExitIpType(read::at(o, "ip_type"));
  e.inInventory = read::boolean(o, "in_inventory");
  e.lineId = read::optionalString(o, "line_id");
  return e;
}

std::optional<std::string> ExitIp::operatorName() const {
  if (!org.empty()) return org;
  if (asn) return "AS" + std::to_string(*asn);
  return std::nullopt;
}

std::string ExitIp::toString() const {
  return "ExitIp(" + ip + ", " + country + ", " + exitIpTypeName(ipType) + ")";
}

std::string WebLink::toString() const {
  return "WebLink(" + QUrl(QString::fromStdString(url)).host().toStdString() + ")";
}

}  // namespace tw::gateway
