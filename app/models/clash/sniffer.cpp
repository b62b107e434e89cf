#include "models/clash/sniffer.h"

#include <algorithm>
#include <cctype>

#include "base/decode_salvaging.h"
#include "yaml/yaml_writer.h"
#include "models/clash/override_key.h"

namespace tw {

TW_RECORD_CODEC(Sniffer);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(Sniffer);
TW_RECORD_CODEC(SnifferConfig);

namespace {

std::string upperCased(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string snifferTextForm(const Json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}

constexpr SnifferOverrideKey kProtocols[] = {
    SnifferOverrideKey::sniffHttp, SnifferOverrideKey::sniffTls, SnifferOverrideKey::sniffQuic};

}  // namespace

std::vector<std::string> snifferPortsFromJson(const Json& value) {
  if (!value.is_array()) detail::throwTypeError(value, "a list");
  std::vector<std::string> out;
  for (const auto& item : value) out.push_back(snifferTextForm(item));
  return out;
}

Sniffer Sniffer::safeFromJson(const Json& json) {
  return decodeSalvaging<Sniffer>("sniffer config", json, readFields<Sniffer>);
}

Json Sniffer::overrideSectionJson() const {
  Json j = toJson(*this);
  Json s = Json::object();
  for (auto key : kProtocols) s[std::string(overrideKeyField(key))] = toJson(sniffOf(key));
  j["sniff"] = s;
  return j;
}

Json Sniffer::overrideJson(const SnifferOverrideKeys& chosen) const {
  return tw::overrideJson(overrideSectionJson(), chosen);
}

std::string Sniffer::overrideYaml(const SnifferOverrideKeys& chosen) const {
  return writeYaml(overrideJson(chosen));
}

SnifferOverrideResult Sniffer::applyOverrideYaml(std::string_view text) const {
  Json section = overrideSectionJson();
  auto keys = tw::applyOverrideYaml<SnifferOverrideKey>(
      text, section, "sniffer", [](const std::string& f) { return upperCased(f); });
  if (!keys) return {{}, *this};
  return {*keys, readFields<Sniffer>(section)};
}

SnifferConfig Sniffer::sniffOf(SnifferOverrideKey key) const {
  const SnifferConfig* c = sniff.find(overrideKeyField(key));
  return c ? *c : SnifferConfig{};
}

Sniffer Sniffer::withSniff(SnifferOverrideKey key, SnifferConfig entry) const {
  Sniffer copy = *this;
  copy.sniff.set(std::string(overrideKeyField(key)), std::move(entry));
  return copy;
}

Json rawSniff(const Json& section) {
  if (!section.is_object()) return Json::object();
  auto sniff = section.find("sniff");
  if (sniff != section.end() && sniff->is_object() && !sniff->empty()) return *sniff;
  auto sniffing = section.find("sniffing");
  if (sniffing != section.end() && sniffing->is_array()) {
    Json out = Json::object();
    auto whitelist = section.find("port-whitelist");
    for (const auto& item : *sniffing) {
      Json entry = Json::object();
      if (whitelist != section.end() && whitelist->is_array()) entry["ports"] = *whitelist;
      out[upperCased(snifferTextForm(item))] = entry;
    }
    return out;
  }
  return Json::object();
}

Json mergeSnifferOverride(const Json& base, const Json& override) {
  Json out = base.is_object() ? base : Json::object();
  if (!override.is_object()) return out;
  for (auto it = override.begin(); it != override.end(); ++it) {
    Json value = it.value();
    if (it.key() == "sniff" && value.is_object()) {
      std::vector<std::string> named;
      for (auto k = value.begin(); k != value.end(); ++k) named.push_back(upperCased(k.key()));
      Json merged = Json::object();
      Json raw = rawSniff(base);
      for (auto e = raw.begin(); e != raw.end(); ++e)
        if (std::find(named.begin(), named.end(), upperCased(e.key())) == named.end())
          merged[e.key()] = e.value();
      for (auto k = value.begin(); k != value.end(); ++k) merged[k.key()] = k.value();
      value = std::move(merged);
    }
    out[it.key()] = std::move(value);
  }
  return out;
}

}  // namespace tw
