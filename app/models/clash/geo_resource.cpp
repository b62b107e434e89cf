#include "models/clash/geo_resource.h"

#include <algorithm>

#include "record/codec.h"

namespace tw {

namespace {
// Placeholder release folder of the geo data downloads.
constexpr const char* kGeoFolder = "https://downloads.tarnwick.app/geodata/latest/";
}  // namespace

GeoResource geoResourceFromJson(const std::string& text) {
  if (text == "mmdb") return GeoResource::MMDB;
  if (text == "asn") return GeoResource::ASN;
  if (text == "geo-ip" || text == "geoip") return GeoResource::GEOIP;
  if (text == "geo-site" || text == "geosite") return GeoResource::GEOSITE;
  throw InvalidGeoResourceException(text);
}

std::string geoResourceUpdatingKey(GeoResource r) {
  return "geo_resource_" + std::string(Enum<GeoResource>::name(r));
}

GeoXUrl GeoXUrl::defaults() {
  std::string f = kGeoFolder;
  return GeoXUrl({{GeoResource::MMDB, f + "geoip.metadb"},
                  {GeoResource::ASN, f + "GeoLite2-ASN.mmdb"},
                  {GeoResource::GEOIP, f + "geoip.dat"},
                  {GeoResource::GEOSITE, f + "geosite.dat"}});
}

GeoXUrl GeoXUrl::fromJson(const Json& json) {
  if (json.is_null()) return defaults();
  if (!json.is_object()) detail::throwTypeError(json, "a map");
  std::vector<std::pair<GeoResource, std::string>> entries;
  for (auto it = json.begin(); it != json.end(); ++it) {
    GeoResource r = geoResourceFromJson(it.key());
    std::string url = readValue<std::string>(it.value());
    auto same =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == r; });
    if (same != entries.end()) {
      same->second = std::move(url);
    } else {
      entries.emplace_back(r, std::move(url));
    }
  }
  return GeoXUrl(std::move(entries));
}

Json GeoXUrl::toJson() const {
  Json out = Json::object();
  for (const auto& [r, url] : entries_) out[std::string(Enum<GeoResource>::wire(r))] = url;
  return out;
}

std::string GeoXUrl::toText() const {
  std::string out = "{";
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i) out += ", ";
    out += Enum<GeoResource>::text(entries_[i].first) + ": " + entries_[i].second;
  }
  return out + "}";
}

size_t GeoXUrl::hash() const {
  size_t sum = 0;
  for (const auto& [r, url] : entries_)
    sum += detail::hashCombine(static_cast<size_t>(r), std::hash<std::string>{}(url));
  return sum;
}

const std::string* GeoXUrl::find(GeoResource r) const {
  for (const auto& e : entries_)
    if (e.first == r) return &e.second;
  return nullptr;
}

bool GeoXUrl::operator==(const GeoXUrl& other) const {
  if (entries_.size() != other.entries_.size()) return false;
  for (const auto& [r, url] : entries_) {
    const std::string* o = other.find(r);
    if (!o || *o != url) return false;
  }
  return true;
}

}  // namespace tw
