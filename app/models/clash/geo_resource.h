// GeoResource and GeoXUrl: the core's four geo data files and where each is downloaded from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "record/enum_meta.h"
#include "record/format_exception.h"

namespace tw {

TW_ENUM(GeoResource, MMDB, ASN, GEOIP, GEOSITE);
// The keys written in "geox-url".
TW_ENUM_WIRE(GeoResource, "mmdb", "asn", "geoip", "geosite");

TW_ENUM(GeodataLoader, standard, memconservative);

// An unknown geo resource key; `value` is the offending text.
class InvalidGeoResourceException : public FormatException {
 public:
  explicit InvalidGeoResourceException(std::string value)
      : FormatException("Invalid geo resource"), value_(std::move(value)) {}
  const std::string& argumentName() const { return name_; }
  const std::string& value() const { return value_; }

 private:
  std::string name_ = "value";
  std::string value_;
};

// Exact, case-sensitive: "mmdb", "asn", "geo-ip", "geoip", "geo-site", "geosite".
GeoResource geoResourceFromJson(const std::string& text);
// "geo_resource_" and the value's name: the key under which its update is tracked.
std::string geoResourceUpdatingKey(GeoResource r);

// The download location of each geo file, in stored order.
class GeoXUrl {
 public:
  GeoXUrl() = default;
  explicit GeoXUrl(std::vector<std::pair<GeoResource, std::string>> entries)
      : entries_(std::move(entries)) {}

  // The four default locations, in table order.
  static GeoXUrl defaults();
  // Null gives the defaults; otherwise exactly the entries present.
  static GeoXUrl fromJson(const Json& json);
  // `raw`: each key as its lower-case name.
  Json toJson() const;
  std::string toText() const;
  size_t hash() const;

  const std::vector<std::pair<GeoResource, std::string>>& entries() const { return entries_; }
  const std::string* find(GeoResource r) const;
  bool operator==(const GeoXUrl& other) const;

 private:
  std::vector<std::pair<GeoResource, std::string>> entries_;
};

}  // namespace tw
